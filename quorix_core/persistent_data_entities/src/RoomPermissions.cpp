/*
 * Stores the permission states of one layer for a room and converts them to and from a compact
 * blob. The table kFields ties a numeric key and a label to each member, and reading, writing,
 * printing and comparing all loop over it. The constructor and the accessors that choose between
 * main thread and discussion name the members directly instead. Reading first tries the dense form
 * that toByteArray writes and falls back to a general key map.
 */
#include "RoomPermissions.h"

#include <QDebug>
#include <iterator>

#include "prime/ToStringBuilder.h"
#include "serialization/ArgMap.h"

// The keys are part of the stored form, so an existing key must keep its member. They must also
// stay ascending without gaps, because the dense form stores only by position from the first key:
// index 17 is key 18, m_canShareScreen. A new permission goes at the end with the next key, and
// the array size grows with it. A member left out of the table would be neither saved, printed nor
// compared.
const RoomPermissions::Field RoomPermissions::kFields[24] = {
    {1, "m_canSendTextMessagesInMainThread", &RoomPermissions::m_canSendTextMessagesInMainThread},
    {2, "m_canSendTextMessagesInDiscussion", &RoomPermissions::m_canSendTextMessagesInDiscussion},
    {3, "m_canEditOrDeleteOwnTextMessagesInMainThread",
     &RoomPermissions::m_canEditOrDeleteOwnTextMessagesInMainThread},
    {4, "m_canEditOrDeleteOwnTextMessagesInDiscussion",
     &RoomPermissions::m_canEditOrDeleteOwnTextMessagesInDiscussion},
    {5, "m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread",
     &RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread},
    {6, "m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion",
     &RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion},
    {7, "m_canSendFilesIntoRoomInMainThread", &RoomPermissions::m_canSendFilesIntoRoomInMainThread},
    {8, "m_canSendFilesIntoRoomInDiscussion", &RoomPermissions::m_canSendFilesIntoRoomInDiscussion},
    {9, "m_canReactToTextMessagesWithEmojiInMainThread",
     &RoomPermissions::m_canReactToTextMessagesWithEmojiInMainThread},
    {10, "m_canReactToTextMessagesWithEmojiInDiscussion",
     &RoomPermissions::m_canReactToTextMessagesWithEmojiInDiscussion},
    {11, "m_canChangePropertiesOfUnrelatedIssues",
     &RoomPermissions::m_canChangePropertiesOfUnrelatedIssues},
    {12, "m_canRecordMeetings", &RoomPermissions::m_canRecordMeetings},
    {13, "m_canUseIntercom", &RoomPermissions::m_canUseIntercom},
    {14, "m_canIntercomListen", &RoomPermissions::m_canIntercomListen},
    {15, "m_canIntercomTalk", &RoomPermissions::m_canIntercomTalk},
    {16, "m_canIntercomWatchVideo", &RoomPermissions::m_canIntercomWatchVideo},
    {17, "m_canIntercomStreamVideo", &RoomPermissions::m_canIntercomStreamVideo},
    {18, "m_canShareScreen", &RoomPermissions::m_canShareScreen},
    {19, "m_canSendNudge", &RoomPermissions::m_canSendNudge},
    {20, "m_uiCanSeeWhoReadTextMessageInMainThread",
     &RoomPermissions::m_uiCanSeeWhoReadTextMessageInMainThread},
    {21, "m_uiCanSeeWhoReadTextMessageInDiscussion",
     &RoomPermissions::m_uiCanSeeWhoReadTextMessageInDiscussion},
    {22, "m_uiCanSeeRoomSidebar", &RoomPermissions::m_uiCanSeeRoomSidebar},
    {23, "m_canCreateIssues", &RoomPermissions::m_canCreateIssues},
    {24, "m_canCreateMeetings", &RoomPermissions::m_canCreateMeetings},
};

// All parameters have the same type, so the compiler cannot notice two swapped arguments. Their
// order is that of the keys in kFields, which helps when checking a call.
RoomPermissions::RoomPermissions(
    PermissionState canSendTextMessagesInMainThread,
    PermissionState canSendTextMessagesInDiscussion,
    PermissionState canEditOrDeleteOwnTextMessagesInMainThread,
    PermissionState canEditOrDeleteOwnTextMessagesInDiscussion,
    PermissionState canAttachOrDeleteFilesInOwnTextMessagesInMainThread,
    PermissionState canAttachOrDeleteFilesInOwnTextMessagesInDiscussion,
    PermissionState canSendFilesIntoRoomInMainThread,
    PermissionState canSendFilesIntoRoomInDiscussion,
    PermissionState canReactToTextMessagesWithEmojiInMainThread,
    PermissionState canReactToTextMessagesWithEmojiInDiscussion,
    PermissionState canChangePropertiesOfUnrelatedIssues, PermissionState canRecordMeetings,
    PermissionState canUseIntercom, PermissionState canIntercomListen,
    PermissionState canIntercomTalk, PermissionState canIntercomWatchVideo,
    PermissionState canIntercomStreamVideo, PermissionState canShareScreen,
    PermissionState canSendNudge, PermissionState uiCanSeeWhoReadTextMessageInMainThread,
    PermissionState uiCanSeeWhoReadTextMessageInDiscussion, PermissionState uiCanSeeRoomSidebar,
    PermissionState canCreateIssues, PermissionState canCreateMeetings)
    : m_canSendTextMessagesInMainThread(canSendTextMessagesInMainThread)
    , m_canSendTextMessagesInDiscussion(canSendTextMessagesInDiscussion)
    , m_canEditOrDeleteOwnTextMessagesInMainThread(canEditOrDeleteOwnTextMessagesInMainThread)
    , m_canEditOrDeleteOwnTextMessagesInDiscussion(canEditOrDeleteOwnTextMessagesInDiscussion)
    , m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread(
          canAttachOrDeleteFilesInOwnTextMessagesInMainThread)
    , m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion(
          canAttachOrDeleteFilesInOwnTextMessagesInDiscussion)
    , m_canSendFilesIntoRoomInMainThread(canSendFilesIntoRoomInMainThread)
    , m_canSendFilesIntoRoomInDiscussion(canSendFilesIntoRoomInDiscussion)
    , m_canReactToTextMessagesWithEmojiInMainThread(canReactToTextMessagesWithEmojiInMainThread)
    , m_canReactToTextMessagesWithEmojiInDiscussion(canReactToTextMessagesWithEmojiInDiscussion)
    , m_canChangePropertiesOfUnrelatedIssues(canChangePropertiesOfUnrelatedIssues)
    , m_canRecordMeetings(canRecordMeetings)
    , m_canUseIntercom(canUseIntercom)
    , m_canIntercomListen(canIntercomListen)
    , m_canIntercomTalk(canIntercomTalk)
    , m_canIntercomWatchVideo(canIntercomWatchVideo)
    , m_canIntercomStreamVideo(canIntercomStreamVideo)
    , m_canShareScreen(canShareScreen)
    , m_canSendNudge(canSendNudge)
    , m_uiCanSeeWhoReadTextMessageInMainThread(uiCanSeeWhoReadTextMessageInMainThread)
    , m_uiCanSeeWhoReadTextMessageInDiscussion(uiCanSeeWhoReadTextMessageInDiscussion)
    , m_uiCanSeeRoomSidebar(uiCanSeeRoomSidebar)
    , m_canCreateIssues(canCreateIssues)
    , m_canCreateMeetings(canCreateMeetings)
{ }

namespace {
// Passes the state once per constructor parameter, 24 times; a new parameter needs one more here.
RoomPermissions makeUniform(PermissionState state)
{
    return RoomPermissions(state, state, state, state, state, state, state, state, state, state,
                           state, state, state, state, state, state, state, state, state, state,
                           state, state, state, state);
}
} // namespace

const RoomPermissions &RoomPermissions::allDenied()
{
    // Built on the first call, which C++ makes thread-safe, and then shared by all callers through
    // the reference.
    static const RoomPermissions value = makeUniform(PermissionState::Denied);
    return value;
}

const RoomPermissions &RoomPermissions::allGranted()
{
    static const RoomPermissions value = makeUniform(PermissionState::Granted);
    return value;
}

// Writes to out only on success; after a false return the caller's object is as it was before.
bool RoomPermissions::fromByteArray(const QByteArray &bytes, RoomPermissions *out)
{
    constexpr qsizetype kCount = std::size(kFields);
    RoomPermissions result;
    // The keys run from the first field's on, one per field, which is the
    // form this class writes: read in place, without a map.
    qint8 values[kCount];
    // A false return is no error yet: it only means that the blob has to be read as a general map.
    if (ArgMap::readDenseInt8Blob(bytes, kFields[0].key, values, kCount)) {
        for (qsizetype i = 0; i < kCount; ++i) {
            // Each number passes through fromInt, so one outside 0 to 2, such as 7, is logged and
            // becomes Inherited while the rest of the blob still counts.
            result.*kFields[i].member = PermissionState::fromInt(values[i]);
        }
        *out = result;
        return true;
    }
    ArgMap map;
    if (!ArgMap::fromByteArray(bytes, &map)) {
        qCritical() << "ArgMap::fromByteArray failed";
        return false;
    }
    // Looks up the known keys only, so extra keys in the map are ignored. A key that is absent
    // reads as Inherited, which lets a blob that lacks a permission leave the decision to other
    // layers.
    for (const Field &field : kFields) {
        result.*field.member
            = PermissionState::fromInt(map.value(field.key, qint8(PermissionState::Inherited)));
    }
    *out = result;
    return true;
}

RoomPermissions RoomPermissions::fromByteArray(const QByteArray &bytes)
{
    RoomPermissions result;
    // The success flag is dropped on purpose of this form: bytes that cannot be read give a
    // default-constructed object, and the logged line is the only sign. Use the other overload
    // where the difference matters.
    fromByteArray(bytes, &result);
    return result;
}

QByteArray RoomPermissions::toByteArray() const
{
    // What a map of every field's key, in ascending order, writes.
    constexpr qsizetype kCount = std::size(kFields);
    qint8 values[kCount];
    for (qsizetype i = 0; i < kCount; ++i) {
        // The outer parentheses are needed because the call to value would otherwise bind before
        // the member pointer is applied.
        values[i] = qint8((this->*kFields[i].member).value());
    }
    // Only the first key is passed, so value i is written under key 1 + i; this holds because the
    // table has no gaps.
    return ArgMap::denseInt8Blob(kFields[0].key, values, kCount);
}

QString RoomPermissions::toString() const
{
    ToStringBuilder builder(QStringLiteral("RoomPermissions"));
    for (const Field &field : kFields) {
        // Prints the number, not the name: a granted right shows as 1, an inherited one as 2.
        builder.add(QString::fromLatin1(field.label), int((this->*field.member).value()));
    }
    return builder.toString();
}

// Picks one of two stored states and resolves nothing: the answer may be Inherited, which the
// caller has to settle with the other layers. The three methods below work the same way.
PermissionState RoomPermissions::canSendTextMessagesIn(bool isInDiscussion) const
{
    return isInDiscussion ? m_canSendTextMessagesInDiscussion : m_canSendTextMessagesInMainThread;
}

PermissionState RoomPermissions::canEditOrDeleteOwnTextMessagesIn(bool isInDiscussion) const
{
    return isInDiscussion ? m_canEditOrDeleteOwnTextMessagesInDiscussion
                          : m_canEditOrDeleteOwnTextMessagesInMainThread;
}

PermissionState
RoomPermissions::canAttachOrDeleteFilesInOwnTextMessagesIn(bool isInDiscussion) const
{
    return isInDiscussion ? m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion
                          : m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread;
}

PermissionState RoomPermissions::canSendFilesIntoRoomIn(bool isInDiscussion) const
{
    return isInDiscussion ? m_canSendFilesIntoRoomInDiscussion : m_canSendFilesIntoRoomInMainThread;
}

bool RoomPermissions::operator==(const RoomPermissions &other) const
{
    // Compares the states as stored, so Inherited and Denied differ even where both would resolve
    // to the same answer.
    for (const Field &field : kFields) {
        if (this->*field.member != other.*field.member) {
            return false;
        }
    }
    return true;
}
