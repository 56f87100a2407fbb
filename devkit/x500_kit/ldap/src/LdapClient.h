#pragma once

#include "LdapSearchParameters.h"
#include "LdapSearchResults.h"

#include <QList>
#include <QObject>
#include <QSslCertificate>

// An asynchronous LDAPv3 client on the calling thread. Every outcome comes
// as a change of state; a final state is always reached, as the client
// times out connects, binds and searches with a time limit on its own.
class LdapClient : public QObject
{
    Q_OBJECT
public:
    enum State {
        Disconnected = 0,
        // The socket (and TLS, when asked for) is ready; a bind may follow.
        Connected = 1,
        Bound = 2,
        BindRefused = 3,
        ConnectionError = 4,
    };

    static LdapClient *create(QObject *parent);

    using QObject::QObject;

    // Over TLS the server's certificate and name are verified against the
    // process's default CA set, or against the given CA certificates when
    // setCaCertificates was called; a failure is a connection error.
    virtual void connectToHost(const QString &host, quint16 port, bool useTls) = 0;
    virtual void setCaCertificates(const QList<QSslCertificate> &caCertificates) = 0;
    // Simple bind. An empty password is never sent (servers take it as an
    // unauthenticated bind and answer success): it ends in BindRefused.
    virtual void bind(const QString &dn, const QString &password) = 0;
    // The results are the client's children.
    virtual LdapSearchResults *search(const LdapSearchParameters &parameters) = 0;
    virtual int state() const = 0;

signals:
    void stateChanged();
};
