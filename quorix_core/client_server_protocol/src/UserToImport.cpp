#include "UserToImport.h"

namespace client_server_protocol {

UserToImport::UserToImport(const QString &userName, const QString &password, UserStatus userStatus,
                           bool isAdmin, const UserProperties &userProperties,
                           const QList<qint64> &roomIds, const QList<qint64> &moderatedRoomIds)
    : m_isNull(false)
    , m_userName(userName)
    , m_password(password)
    , m_userStatus(userStatus)
    , m_isAdmin(isAdmin)
    , m_userProperties(userProperties)
    , m_roomIds(roomIds)
    , m_moderatedRoomIds(moderatedRoomIds)
{ }

} // namespace client_server_protocol
