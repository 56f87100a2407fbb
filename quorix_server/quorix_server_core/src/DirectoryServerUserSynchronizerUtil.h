#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "DirectoryServerOptions.h"
#include "LdapAttribute.h"
#include "UserProperties.h"

class Engine;

namespace quorix_server_core_impl {
class DirectoryServerPictureDigests;
}

// Creates or updates one local user from one directory record, with the
// given password hash.
class DirectoryServerUserSynchronizerUtil
{
public:
    DirectoryServerUserSynchronizerUtil(Engine *engine, const QString &userName,
                                        const QString &passwordHash,
                                        const QList<LdapAttribute> &attributes);
    // For one record of a run over many: the options the run read once, and
    // the digests of the pictures stored earlier, which spare reading a
    // picture that did not change (may be null).
    DirectoryServerUserSynchronizerUtil(
        Engine *engine, const DirectoryServerOptions &options,
        quorix_server_core_impl::DirectoryServerPictureDigests *pictureDigests,
        const QString &userName, const QString &passwordHash,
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
    const DirectoryServerOptions m_options;
    quorix_server_core_impl::DirectoryServerPictureDigests *const m_pictureDigests;
    const QString m_userName;
    const QString m_passwordHash;
    const QList<LdapAttribute> m_attributes;
};
