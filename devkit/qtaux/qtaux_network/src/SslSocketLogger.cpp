/*
 * Connects three signals of a socket to slots that write to the debug log. They take no other
 * action, so the handshake's outcome is left to the socket and its other receivers.
 */
#include "SslSocketLogger.h"

#include <QDebug>
#include <QSslSocket>

SslSocketLogger::SslSocketLogger(QSslSocket *socket)
    : QObject(socket)
{
    connect(socket, &QSslSocket::peerVerifyError, this, &SslSocketLogger::onPeerVerifyError);
    connect(socket, &QSslSocket::preSharedKeyAuthenticationRequired, this,
            &SslSocketLogger::onPreSharedKeyAuthenticationRequired);
    connect(socket, &QSslSocket::sslErrors, this, &SslSocketLogger::onSslErrors);
}

void SslSocketLogger::onPeerVerifyError(const QSslError &error)
{
    qDebug() << error;
}

void SslSocketLogger::onPreSharedKeyAuthenticationRequired(QSslPreSharedKeyAuthenticator *)
{
    // The authenticator is left unfilled: this class supplies no identity or key.
    qDebug() << "SslSocketLogger::onPreSharedKeyAuthenticationRequired";
}

void SslSocketLogger::onSslErrors(const QList<QSslError> &errors)
{
    for (const QSslError &error : errors)
        qDebug() << error;
}
