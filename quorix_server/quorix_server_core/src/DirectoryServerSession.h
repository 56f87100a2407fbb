#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "LdapAttribute.h"

class Engine;
class LdapClient;

// One connection to the directory, bound with one DN and password. It
// connects on construction and binds as soon as the connection is ready;
// users follow the client's stateChanged.
class DirectoryServerSession : public QObject
{
    Q_OBJECT
public:
    DirectoryServerSession(Engine *engine, const QString &dn, const QString &password,
                           QObject *parent);

    LdapClient *client() const { return m_client; }
    const QString &dn() const { return m_dn; }

    const QList<LdapAttribute> &userAttributes() const { return m_userAttributes; }
    void setUserAttributes(const QList<LdapAttribute> &attributes);

private slots:
    void onClientStateChanged();

private:
    Engine *const m_engine;
    const QString m_dn;
    const QString m_password;
    LdapClient *m_client;
    QList<LdapAttribute> m_userAttributes;
};
