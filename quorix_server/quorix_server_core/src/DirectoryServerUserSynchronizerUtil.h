#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "LdapAttribute.h"
#include "UserProperties.h"

class Engine;

// Creates or updates one local user from one directory record, with the
// given password hash.
class DirectoryServerUserSynchronizerUtil
{
public:
    DirectoryServerUserSynchronizerUtil(Engine *engine, const QString &userName,
                                        const QString &passwordHash,
                                        const QList<LdapAttribute> &attributes);

    // False when the name cannot be a local user name; nothing is stored then.
    bool sync();

    // The login attribute first, then every mapped profile attribute.
    static QStringList requestedAttributeNames(Engine *engine);

private:
    void createOrUpdateUser();
    void syncUserPicture();
    UserProperties userPropertiesFromDirectory(const UserProperties &base) const;
    LdapAttribute findAttribute(const QString &type) const;

    Engine *const m_engine;
    const QString m_userName;
    const QString m_passwordHash;
    const QList<LdapAttribute> m_attributes;
};
