#pragma once

#include <QList>
#include <QObject>
#include <QSslError>

#include <QSslPreSharedKeyAuthenticator>
class QSslSocket;

// Logs the TLS events of one socket. A child of the socket, so it lives as
// long as the socket; it never changes the socket or ignores an error.
class SslSocketLogger : public QObject
{
    Q_OBJECT
public:
    explicit SslSocketLogger(QSslSocket *socket);

private:
    void onPeerVerifyError(const QSslError &error);
    void onPreSharedKeyAuthenticationRequired(QSslPreSharedKeyAuthenticator *authenticator);
    void onSslErrors(const QList<QSslError> &errors);
};
