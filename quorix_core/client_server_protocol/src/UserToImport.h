#pragma once

#include <QList>
#include <QString>

#include "UserProperties.h"
#include "UserStatus.h"

namespace client_server_protocol {

// One user record of a user import: the account to create, its password in
// clear (empty: the import makes one up) and the rooms it joins and
// moderates.
class UserToImport
{
public:
    // The null record.
    UserToImport() = default;
    UserToImport(const QString &userName, const QString &password, UserStatus userStatus,
                 bool isAdmin, const UserProperties &userProperties, const QList<qint64> &roomIds,
                 const QList<qint64> &moderatedRoomIds);

    bool isNull() const { return m_isNull; }
    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }
    UserStatus userStatus() const { return m_userStatus; }
    bool isAdmin() const { return m_isAdmin; }
    const UserProperties &userProperties() const { return m_userProperties; }
    const QList<qint64> &roomIds() const { return m_roomIds; }
    const QList<qint64> &moderatedRoomIds() const { return m_moderatedRoomIds; }

    bool operator==(const UserToImport &other) const = default;

private:
    bool m_isNull = true;
    QString m_userName;
    QString m_password;
    UserStatus m_userStatus = UserStatus::Active;
    bool m_isAdmin = false;
    UserProperties m_userProperties;
    QList<qint64> m_roomIds;
    QList<qint64> m_moderatedRoomIds;
};

} // namespace client_server_protocol
