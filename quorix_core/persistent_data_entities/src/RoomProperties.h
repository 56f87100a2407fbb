#pragma once

#include <QByteArray>
#include <QString>

#include "RoomPermissions.h"

// A room's settings, stored as a property-map blob.
class RoomProperties
{
public:
    RoomProperties() = default;

    // Bytes that are no property map give the default value.
    static RoomProperties fromByteArray(const QByteArray &bytes);
    QByteArray toByteArray() const;
    QString toString() const;

    const RoomPermissions &specificRoomPermissions() const { return m_specificRoomPermissions; }
    bool autoAddNewUsersToThisRoom() const { return m_autoAddNewUsersToThisRoom; }
    bool canUserSelfAddToThisRoom() const { return m_canUserSelfAddToThisRoom; }
    bool canUserSelfRemoveFromThisRoom() const { return m_canUserSelfRemoveFromThisRoom; }

    void setSpecificRoomPermissions(const RoomPermissions &value)
    {
        m_specificRoomPermissions = value;
    }
    void setAutoAddNewUsersToThisRoom(bool value) { m_autoAddNewUsersToThisRoom = value; }
    void setCanUserSelfAddToThisRoom(bool value) { m_canUserSelfAddToThisRoom = value; }
    void setCanUserSelfRemoveFromThisRoom(bool value) { m_canUserSelfRemoveFromThisRoom = value; }

    bool operator==(const RoomProperties &other) const;
    bool operator!=(const RoomProperties &other) const { return !(*this == other); }

private:
    RoomPermissions m_specificRoomPermissions;
    bool m_autoAddNewUsersToThisRoom = false;
    bool m_canUserSelfAddToThisRoom = false;
    // Members may leave unless a room says otherwise, also for rooms stored
    // before the setting existed.
    bool m_canUserSelfRemoveFromThisRoom = true;
};
