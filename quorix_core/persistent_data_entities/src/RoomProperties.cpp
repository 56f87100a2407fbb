/*
 * Converts a room's settings to and from a property map in which the room's own permissions are a
 * nested blob. Reading starts from a default object and gives each missing key a fallback, so
 * blobs that lack a setting still load.
 */
#include "RoomProperties.h"

#include "prime/ToStringBuilder.h"
#include "serialization/ArgMap.h"

namespace {
// These numbers are part of the stored format: a new setting takes an unused number, and existing
// ones stay put.
enum Key : qint16 {
    SpecificRoomPermissionsKey = 1,
    AutoAddNewUsersToThisRoomKey = 2,
    CanUserSelfAddToThisRoomKey = 3,
    CanUserSelfRemoveFromThisRoomKey = 4,
};
}

RoomProperties RoomProperties::fromByteArray(const QByteArray &bytes)
{
    RoomProperties result;
    ArgMap map;
    if (!ArgMap::fromByteArray(bytes, &map)) {
        return result;
    }
    // A missing key gives an empty array here, and RoomPermissions turns bytes it cannot use into
    // all Inherited.
    result.m_specificRoomPermissions
        = RoomPermissions::fromByteArray(map.value(SpecificRoomPermissionsKey, QByteArray()));
    result.m_autoAddNewUsersToThisRoom = map.value(AutoAddNewUsersToThisRoomKey, false);
    result.m_canUserSelfAddToThisRoom = map.value(CanUserSelfAddToThisRoomKey, false);
    // The fallbacks repeat the member initialisers in the header. If they differed, a blob without
    // this key and a blob that is no map would give different settings.
    result.m_canUserSelfRemoveFromThisRoom = map.value(CanUserSelfRemoveFromThisRoomKey, true);
    return result;
}

QByteArray RoomProperties::toByteArray() const
{
    ArgMap map;
    map.setValue(SpecificRoomPermissionsKey, m_specificRoomPermissions.toByteArray());
    map.setValue(AutoAddNewUsersToThisRoomKey, m_autoAddNewUsersToThisRoom);
    map.setValue(CanUserSelfAddToThisRoomKey, m_canUserSelfAddToThisRoom);
    map.setValue(CanUserSelfRemoveFromThisRoomKey, m_canUserSelfRemoveFromThisRoom);
    return map.toByteArray();
}

QString RoomProperties::toString() const
{
    ToStringBuilder builder(QStringLiteral("RoomProperties"));
    builder.add(QStringLiteral("m_specificRoomPermissions.toString()"),
                m_specificRoomPermissions.toString());
    builder.add(QStringLiteral("m_autoAddNewUsersToThisRoom"), m_autoAddNewUsersToThisRoom);
    builder.add(QStringLiteral("m_canUserSelfAddToThisRoom"), m_canUserSelfAddToThisRoom);
    builder.add(QStringLiteral("m_canUserSelfRemoveFromThisRoom"), m_canUserSelfRemoveFromThisRoom);
    return builder.toString();
}

bool RoomProperties::operator==(const RoomProperties &other) const
{
    return m_specificRoomPermissions == other.m_specificRoomPermissions
        && m_autoAddNewUsersToThisRoom == other.m_autoAddNewUsersToThisRoom
        && m_canUserSelfAddToThisRoom == other.m_canUserSelfAddToThisRoom
        && m_canUserSelfRemoveFromThisRoom == other.m_canUserSelfRemoveFromThisRoom;
}
