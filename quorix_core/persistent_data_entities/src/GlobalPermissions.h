/*
 * Declares a value object of seven independent permission states, with byte, text and comparison
 * functions that share one private table, kFields. A default object has nothing decided, so it can
 * serve as a neutral layer or as the start of a read that fills it in. GlobalPermissionsResolver
 * walks the same table to merge several such objects into one.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include "PermissionState.h"

// The server-wide rights of a user, one state per right. Layers of these
// (basic, then personal) resolve to the effective rights.
class GlobalPermissions
{
public:
    // Every state Inherited.
    GlobalPermissions() = default;
    // All arguments have the same type, so a swapped pair still compiles; they go in the order of
    // the members below.
    GlobalPermissions(PermissionState canCreatePrivateRoom, PermissionState canCreatePublicRoom,
                      PermissionState canSeeOtherUsersPropertiesPersonalDetails,
                      PermissionState canChangePassword, PermissionState uiCanSeeTaskBoard,
                      PermissionState uiCanSeeMeetingBoard,
                      PermissionState canRenewWebApiAccessToken);

    static const GlobalPermissions &allDenied();
    static const GlobalPermissions &allGranted();

    // Reads the property-map blob or the older two-Bool list; out is left
    // untouched when the bytes are neither.
    static bool fromByteArray(const QByteArray &bytes, GlobalPermissions *out);
    // Every state Inherited where the bytes say nothing usable.
    static GlobalPermissions fromByteArray(const QByteArray &bytes);
    // Returns false and leaves out alone unless the bytes begin with two Bool items. fromByteArray
    // calls it first, so callers need it only to tell the older form apart.
    static bool fromLegacyByteArray(const QByteArray &bytes, GlobalPermissions *out);
    QByteArray toByteArray() const;

    QString toString() const;

    PermissionState canCreatePrivateRoom() const { return m_canCreatePrivateRoom; }
    PermissionState canCreatePublicRoom() const { return m_canCreatePublicRoom; }
    PermissionState canSeeOtherUsersPropertiesPersonalDetails() const
    {
        return m_canSeeOtherUsersPropertiesPersonalDetails;
    }
    PermissionState canChangePassword() const { return m_canChangePassword; }
    PermissionState uiCanSeeTaskBoard() const { return m_uiCanSeeTaskBoard; }
    PermissionState uiCanSeeMeetingBoard() const { return m_uiCanSeeMeetingBoard; }
    PermissionState canRenewWebApiAccessToken() const { return m_canRenewWebApiAccessToken; }

    void setCanCreatePrivateRoom(PermissionState value) { m_canCreatePrivateRoom = value; }
    void setCanCreatePublicRoom(PermissionState value) { m_canCreatePublicRoom = value; }
    void setCanSeeOtherUsersPropertiesPersonalDetails(PermissionState value)
    {
        m_canSeeOtherUsersPropertiesPersonalDetails = value;
    }
    void setCanChangePassword(PermissionState value) { m_canChangePassword = value; }
    void setUiCanSeeTaskBoard(PermissionState value) { m_uiCanSeeTaskBoard = value; }
    void setUiCanSeeMeetingBoard(PermissionState value) { m_uiCanSeeMeetingBoard = value; }
    void setCanRenewWebApiAccessToken(PermissionState value)
    {
        m_canRenewWebApiAccessToken = value;
    }

    bool operator==(const GlobalPermissions &other) const;
    bool operator!=(const GlobalPermissions &other) const { return !(*this == other); }

private:
    // The resolver needs the private kFields and, through its member pointers, the private states.
    friend class GlobalPermissionsResolver;

    // Blob key, debug label and member of each right, in field order.
    struct Field
    {
        qint16 key;
        const char *label;
        PermissionState GlobalPermissions::*member;
    };
    // A new right needs a row here and a larger size, besides its member, accessors and
    // constructor argument. A size beyond the rows given would leave a zeroed row with a null
    // member pointer, which the loops would then follow.
    static const Field kFields[7];

    PermissionState m_canCreatePrivateRoom = PermissionState::Inherited;
    PermissionState m_canCreatePublicRoom = PermissionState::Inherited;
    PermissionState m_canSeeOtherUsersPropertiesPersonalDetails = PermissionState::Inherited;
    PermissionState m_canChangePassword = PermissionState::Inherited;
    PermissionState m_uiCanSeeTaskBoard = PermissionState::Inherited;
    PermissionState m_uiCanSeeMeetingBoard = PermissionState::Inherited;
    PermissionState m_canRenewWebApiAccessToken = PermissionState::Inherited;
};
