#pragma once

#include <QByteArray>
#include <QString>

#include "RoomPermissions.h"

// A member's own settings for one room, stored as a property-map blob.
class UserToRoomRelationProperties
{
public:
    UserToRoomRelationProperties() = default;

    // Bytes that are no property map give the default value.
    static UserToRoomRelationProperties fromByteArray(const QByteArray &bytes);
    QByteArray toByteArray() const;
    QString toString() const;

    bool isModerator() const { return m_isModerator; }
    bool isArchived() const { return m_isArchived; }
    bool isPinned() const { return m_isPinned; }
    bool isNotificationsMuted() const { return m_isNotificationsMuted; }
    const RoomPermissions &personalRoomPermissions() const { return m_personalRoomPermissions; }

    void setIsModerator(bool value) { m_isModerator = value; }
    void setIsArchived(bool value) { m_isArchived = value; }
    void setIsPinned(bool value) { m_isPinned = value; }
    void setIsNotificationsMuted(bool value) { m_isNotificationsMuted = value; }
    void setPersonalRoomPermissions(const RoomPermissions &value)
    {
        m_personalRoomPermissions = value;
    }

    bool operator==(const UserToRoomRelationProperties &other) const;
    bool operator!=(const UserToRoomRelationProperties &other) const { return !(*this == other); }

private:
    bool m_isModerator = false;
    bool m_isArchived = false;
    bool m_isPinned = false;
    bool m_isNotificationsMuted = false;
    RoomPermissions m_personalRoomPermissions;
};
