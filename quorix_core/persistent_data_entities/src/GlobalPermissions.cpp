/*
 * Turns the seven permission states into bytes and text and back, mostly by walking kFields, whose
 * member pointers let one loop serve every right. fromByteArray tries three readings in turn: the
 * two-Bool list, the dense run of Int8 values that toByteArray writes, and last a general ArgMap.
 * Each reading fills a local result and assigns it to the caller's object at the end, so a failed
 * read changes nothing there.
 */
#include "GlobalPermissions.h"

#include <QDebug>
#include <iterator>

#include "prime/ToStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"

// The row order matters as well as the keys. The dense form stores only the first key and then one
// value per row, so row i has to carry key kFields[0].key + i: 1 for the first row, 7 for the
// last. A gap or a swap would put states under the wrong rights when they are written or read in
// place.
const GlobalPermissions::Field GlobalPermissions::kFields[7] = {
    {1, "m_canCreatePrivateRoom.name()", &GlobalPermissions::m_canCreatePrivateRoom},
    {2, "m_canCreatePublicRoom.name()", &GlobalPermissions::m_canCreatePublicRoom},
    {3, "m_canSeeOtherUsersPropertiesPersonalDetails.name()",
     &GlobalPermissions::m_canSeeOtherUsersPropertiesPersonalDetails},
    {4, "m_canChangePassword.name()", &GlobalPermissions::m_canChangePassword},
    {5, "m_uiCanSeeTaskBoard.name()", &GlobalPermissions::m_uiCanSeeTaskBoard},
    {6, "m_uiCanSeeMeetingBoard.name()", &GlobalPermissions::m_uiCanSeeMeetingBoard},
    {7, "m_canRenewWebApiAccessToken.name()", &GlobalPermissions::m_canRenewWebApiAccessToken},
};

GlobalPermissions::GlobalPermissions(PermissionState canCreatePrivateRoom,
                                     PermissionState canCreatePublicRoom,
                                     PermissionState canSeeOtherUsersPropertiesPersonalDetails,
                                     PermissionState canChangePassword,
                                     PermissionState uiCanSeeTaskBoard,
                                     PermissionState uiCanSeeMeetingBoard,
                                     PermissionState canRenewWebApiAccessToken)
    : m_canCreatePrivateRoom(canCreatePrivateRoom)
    , m_canCreatePublicRoom(canCreatePublicRoom)
    , m_canSeeOtherUsersPropertiesPersonalDetails(canSeeOtherUsersPropertiesPersonalDetails)
    , m_canChangePassword(canChangePassword)
    , m_uiCanSeeTaskBoard(uiCanSeeTaskBoard)
    , m_uiCanSeeMeetingBoard(uiCanSeeMeetingBoard)
    , m_canRenewWebApiAccessToken(canRenewWebApiAccessToken)
{ }

// Built on the first call and kept until the program ends, so callers may hold the reference.
const GlobalPermissions &GlobalPermissions::allDenied()
{
    static const GlobalPermissions value(PermissionState::Denied, PermissionState::Denied,
                                         PermissionState::Denied, PermissionState::Denied,
                                         PermissionState::Denied, PermissionState::Denied,
                                         PermissionState::Denied);
    return value;
}

const GlobalPermissions &GlobalPermissions::allGranted()
{
    static const GlobalPermissions value(PermissionState::Granted, PermissionState::Granted,
                                         PermissionState::Granted, PermissionState::Granted,
                                         PermissionState::Granted, PermissionState::Granted,
                                         PermissionState::Granted);
    return value;
}

bool GlobalPermissions::fromByteArray(const QByteArray &bytes, GlobalPermissions *out)
{
    if (fromLegacyByteArray(bytes, out)) {
        return true;
    }
    constexpr qsizetype kCount = std::size(kFields);
    GlobalPermissions result;
    // The keys run from the first field's on, one per field, which is the
    // form this class writes: read in place, without a map.
    qint8 values[kCount];
    // Only an exact run of kCount values from the first key on is meant to be taken here; other
    // maps go on to the slower reading below.
    if (ArgMap::readDenseInt8Blob(bytes, kFields[0].key, values, kCount)) {
        for (qsizetype i = 0; i < kCount; ++i) {
            result.*kFields[i].member = PermissionState::fromInt(values[i]);
        }
        *out = result;
        return true;
    }
    ArgMap map;
    // The bytes are now neither the list nor the dense form, so a failure here means that no
    // reading fits.
    if (!ArgMap::fromByteArray(bytes, &map)) {
        qCritical() << "ArgMap::fromByteArray failed";
        return false;
    }
    // A key that the map lacks reads as Inherited, and keys without a row in kFields are passed
    // over.
    for (const Field &field : kFields) {
        result.*field.member
            = PermissionState::fromInt(map.value(field.key, qint8(PermissionState::Inherited)));
    }
    *out = result;
    return true;
}

GlobalPermissions GlobalPermissions::fromByteArray(const QByteArray &bytes)
{
    // The result of the call can be dropped because a failed read leaves this default object as it
    // was.
    GlobalPermissions result;
    fromByteArray(bytes, &result);
    return result;
}

bool GlobalPermissions::fromLegacyByteArray(const QByteArray &bytes, GlobalPermissions *out)
{
    // The older form is a list that begins with two Bool items; the map form
    // begins with an Int16, so it is told apart by its first bytes before the
    // whole list is checked.
    constexpr qsizetype kBoolItemSize = 2;
    const char *p = bytes.constData();
    // The size test has to come first, since the tests after it read bytes 0 and 2. Each Bool item
    // is a type byte followed by a value byte.
    if (bytes.size() < 2 * kBoolItemSize || p[0] != char(ArgList::ValueType::Bool)
        || p[kBoolItemSize] != char(ArgList::ValueType::Bool)
        || ArgList::countItems(p, bytes.size()) < 2) {
        return false;
    }
    // With item values 1 and 0, the private room right becomes Granted, the public room right
    // Denied, and the other five stay Granted.
    const bool canCreatePrivateRoom = p[1] != 0;
    const bool canCreatePublicRoom = p[kBoolItemSize + 1] != 0;
    // The older form knew only the two room rights; the others were always
    // allowed then.
    GlobalPermissions result = allGranted();
    result.m_canCreatePrivateRoom
        = canCreatePrivateRoom ? PermissionState::Granted : PermissionState::Denied;
    result.m_canCreatePublicRoom
        = canCreatePublicRoom ? PermissionState::Granted : PermissionState::Denied;
    *out = result;
    return true;
}

QByteArray GlobalPermissions::toByteArray() const
{
    // What a map of every field's key, in ascending order, writes.
    constexpr qsizetype kCount = std::size(kFields);
    // The values go in row order without their keys; the dense blob is given the first key alone.
    qint8 values[kCount];
    for (qsizetype i = 0; i < kCount; ++i) {
        values[i] = qint8((this->*kFields[i].member).value());
    }
    return ArgMap::denseInt8Blob(kFields[0].key, values, kCount);
}

QString GlobalPermissions::toString() const
{
    ToStringBuilder builder(QStringLiteral("GlobalPermissions"));
    for (const Field &field : kFields) {
        builder.add(QString::fromLatin1(field.label), (this->*field.member).name());
    }
    return builder.toString();
}

bool GlobalPermissions::operator==(const GlobalPermissions &other) const
{
    // Compares the stored states, not what they resolve to: Inherited differs from Denied even
    // where both would end in the same effective right.
    for (const Field &field : kFields) {
        if (this->*field.member != other.*field.member) {
            return false;
        }
    }
    return true;
}
