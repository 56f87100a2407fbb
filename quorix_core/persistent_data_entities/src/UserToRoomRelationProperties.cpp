#include "UserToRoomRelationProperties.h"

#include "prime/ToStringBuilder.h"
#include "serialization/ArgMap.h"

namespace {
enum Key : qint16 {
    IsModeratorKey = 1,
    IsArchivedKey = 2,
    IsPinnedKey = 3,
    IsNotificationsMutedKey = 4,
    PersonalRoomPermissionsKey = 5,
};
}

UserToRoomRelationProperties UserToRoomRelationProperties::fromByteArray(const QByteArray &bytes)
{
    UserToRoomRelationProperties result;
    ArgMap map;
    if (!ArgMap::fromByteArray(bytes, &map)) {
        return result;
    }
    result.m_isModerator = map.value(IsModeratorKey, false);
    result.m_isArchived = map.value(IsArchivedKey, false);
    result.m_isPinned = map.value(IsPinnedKey, false);
    result.m_isNotificationsMuted = map.value(IsNotificationsMutedKey, false);
    // The nested record is read where it lies, while the map holds its bytes.
    result.m_personalRoomPermissions
        = RoomPermissions::fromByteArray(map.byteArrayValueInPlace(PersonalRoomPermissionsKey));
    return result;
}

QByteArray UserToRoomRelationProperties::toByteArray() const
{
    ArgMap map;
    map.setValue(IsModeratorKey, m_isModerator);
    map.setValue(IsArchivedKey, m_isArchived);
    map.setValue(IsPinnedKey, m_isPinned);
    map.setValue(IsNotificationsMutedKey, m_isNotificationsMuted);
    map.setValue(PersonalRoomPermissionsKey, m_personalRoomPermissions.toByteArray());
    return map.toByteArray();
}

QString UserToRoomRelationProperties::toString() const
{
    ToStringBuilder builder(QStringLiteral("UserToRoomRelationProperties"));
    builder.add(QStringLiteral("m_isModerator"), m_isModerator);
    builder.add(QStringLiteral("m_isArchived"), m_isArchived);
    builder.add(QStringLiteral("m_isPinned"), m_isPinned);
    builder.add(QStringLiteral("m_isNotificationsMuted"), m_isNotificationsMuted);
    builder.add(QStringLiteral("m_personalRoomPermissions.toString()"),
                m_personalRoomPermissions.toString());
    return builder.toString();
}

bool UserToRoomRelationProperties::operator==(const UserToRoomRelationProperties &other) const
{
    return m_isModerator == other.m_isModerator && m_isArchived == other.m_isArchived
        && m_isPinned == other.m_isPinned && m_isNotificationsMuted == other.m_isNotificationsMuted
        && m_personalRoomPermissions == other.m_personalRoomPermissions;
}
