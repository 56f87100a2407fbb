#include "DirectoryServerSession.h"

#include <QDebug>

#include "DirectoryServerOptions.h"
#include "Engine.h"
#include "LdapClient.h"
#include "ServerPropertyEngine.h"

DirectoryServerSession::DirectoryServerSession(Engine *engine, const QString &dn,
                                               const QString &password, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_dn(dn)
    , m_password(password)
    , m_client(LdapClient::create(this))
{
    connect(m_client, &LdapClient::stateChanged, this,
            &DirectoryServerSession::onClientStateChanged);
    const DirectoryServerOptions options
        = m_engine->serverPropertyEngine()->directoryServerOptions();
    // Over TLS the client verifies the server against the process's CA set.
    m_client->connectToHost(options.hostPort().host(), options.hostPort().port(),
                            options.isSslEnabled());
}

void DirectoryServerSession::setUserAttributes(const QList<LdapAttribute> &attributes)
{
    m_userAttributes = attributes;
}

void DirectoryServerSession::onClientStateChanged()
{
    switch (m_client->state()) {
    case LdapClient::Disconnected:
    case LdapClient::ConnectionError:
        qDebug().noquote() << "Directory Server communication failure, DN: " + m_dn;
        break;
    case LdapClient::Connected:
        qDebug().noquote() << "Directory Server binding, DN: " + m_dn;
        m_client->bind(m_dn, m_password);
        break;
    case LdapClient::Bound:
        qDebug().noquote() << "Directory Server binding success, DN: " + m_dn;
        break;
    case LdapClient::BindRefused:
        qWarning().noquote() << "Directory Server binding failure, DN: " + m_dn;
        break;
    }
}
