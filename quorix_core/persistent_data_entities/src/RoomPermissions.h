/*
 * Holds 24 independent permission states as a plain value and carries them to and from a
 * property-map blob. The private field table ties each blob key to a debug label and a pointer to
 * member, so code can walk all rights in one loop instead of naming them. RoomPermissionsResolver
 * uses that table to combine several objects of this class into one. RoomProperties nests the blob
 * inside its own, and ServerProperty stores it as the data of the two basic room-rights
 * properties. The getters return the raw state of this one layer, not the outcome of resolving it.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include "PermissionState.h"

// The rights inside a room, one state per right; several come in pairs, one
// for the room's main thread and one for its discussions. Layers of these
// (basic, the room's own as a restricting layer, personal) resolve to the
// effective rights.
class RoomPermissions
{
public:
    // Every state Inherited.
    RoomPermissions() = default;
    // All 24 parameters have the same type, so two swapped arguments still compile. Their order is
    // the order of the member declarations at the end of the class, with the main-thread state
    // before the discussion state in each pair. None has a default, so a new right added here
    // breaks each existing call until it is given a state.
    RoomPermissions(PermissionState canSendTextMessagesInMainThread,
                    PermissionState canSendTextMessagesInDiscussion,
                    PermissionState canEditOrDeleteOwnTextMessagesInMainThread,
                    PermissionState canEditOrDeleteOwnTextMessagesInDiscussion,
                    PermissionState canAttachOrDeleteFilesInOwnTextMessagesInMainThread,
                    PermissionState canAttachOrDeleteFilesInOwnTextMessagesInDiscussion,
                    PermissionState canSendFilesIntoRoomInMainThread,
                    PermissionState canSendFilesIntoRoomInDiscussion,
                    PermissionState canReactToTextMessagesWithEmojiInMainThread,
                    PermissionState canReactToTextMessagesWithEmojiInDiscussion,
                    PermissionState canChangePropertiesOfUnrelatedIssues,
                    PermissionState canRecordMeetings, PermissionState canUseIntercom,
                    PermissionState canIntercomListen, PermissionState canIntercomTalk,
                    PermissionState canIntercomWatchVideo, PermissionState canIntercomStreamVideo,
                    PermissionState canShareScreen, PermissionState canSendNudge,
                    PermissionState uiCanSeeWhoReadTextMessageInMainThread,
                    PermissionState uiCanSeeWhoReadTextMessageInDiscussion,
                    PermissionState uiCanSeeRoomSidebar, PermissionState canCreateIssues,
                    PermissionState canCreateMeetings);

    // Handed out as a reference to const: copy the object before changing a right in it.
    static const RoomPermissions &allDenied();
    // ServerProperty puts this layer underneath the stored basic room rights and returns it
    // directly for a null property.
    static const RoomPermissions &allGranted();

    // Out is left untouched when the bytes are no property map.
    static bool fromByteArray(const QByteArray &bytes, RoomPermissions *out);
    // Every state Inherited where the bytes say nothing usable.
    static RoomPermissions fromByteArray(const QByteArray &bytes);
    // RoomProperties stores these bytes as one value inside its own map, so a change of this
    // format also changes what is read back from room blobs.
    QByteArray toByteArray() const;

    // RoomProperties and ServerProperty embed this text in their own toString() output.
    QString toString() const;

    // The state for a message in a discussion (true) or in the main thread.
    PermissionState canSendTextMessagesIn(bool isInDiscussion) const;
    // The pairs for emoji reactions and for seeing who read a message have no selector of this
    // kind; for those the caller picks between the two getters itself.
    PermissionState canEditOrDeleteOwnTextMessagesIn(bool isInDiscussion) const;
    PermissionState canAttachOrDeleteFilesInOwnTextMessagesIn(bool isInDiscussion) const;
    PermissionState canSendFilesIntoRoomIn(bool isInDiscussion) const;

    // The state may be Inherited, which is neither a yes nor a no. Code that has to decide whether
    // an action is allowed needs the layers resolved first and then reads the getter on the
    // result.
    PermissionState canSendTextMessagesInMainThread() const
    {
        return m_canSendTextMessagesInMainThread;
    }
    PermissionState canSendTextMessagesInDiscussion() const
    {
        return m_canSendTextMessagesInDiscussion;
    }
    PermissionState canEditOrDeleteOwnTextMessagesInMainThread() const
    {
        return m_canEditOrDeleteOwnTextMessagesInMainThread;
    }
    PermissionState canEditOrDeleteOwnTextMessagesInDiscussion() const
    {
        return m_canEditOrDeleteOwnTextMessagesInDiscussion;
    }
    PermissionState canAttachOrDeleteFilesInOwnTextMessagesInMainThread() const
    {
        return m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread;
    }
    PermissionState canAttachOrDeleteFilesInOwnTextMessagesInDiscussion() const
    {
        return m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion;
    }
    PermissionState canSendFilesIntoRoomInMainThread() const
    {
        return m_canSendFilesIntoRoomInMainThread;
    }
    PermissionState canSendFilesIntoRoomInDiscussion() const
    {
        return m_canSendFilesIntoRoomInDiscussion;
    }
    PermissionState canReactToTextMessagesWithEmojiInMainThread() const
    {
        return m_canReactToTextMessagesWithEmojiInMainThread;
    }
    PermissionState canReactToTextMessagesWithEmojiInDiscussion() const
    {
        return m_canReactToTextMessagesWithEmojiInDiscussion;
    }
    PermissionState canChangePropertiesOfUnrelatedIssues() const
    {
        return m_canChangePropertiesOfUnrelatedIssues;
    }
    PermissionState canRecordMeetings() const { return m_canRecordMeetings; }
    PermissionState canUseIntercom() const { return m_canUseIntercom; }
    PermissionState canIntercomListen() const { return m_canIntercomListen; }
    PermissionState canIntercomTalk() const { return m_canIntercomTalk; }
    PermissionState canIntercomWatchVideo() const { return m_canIntercomWatchVideo; }
    PermissionState canIntercomStreamVideo() const { return m_canIntercomStreamVideo; }
    PermissionState canShareScreen() const { return m_canShareScreen; }
    PermissionState canSendNudge() const { return m_canSendNudge; }
    PermissionState uiCanSeeWhoReadTextMessageInMainThread() const
    {
        return m_uiCanSeeWhoReadTextMessageInMainThread;
    }
    PermissionState uiCanSeeWhoReadTextMessageInDiscussion() const
    {
        return m_uiCanSeeWhoReadTextMessageInDiscussion;
    }
    PermissionState uiCanSeeRoomSidebar() const { return m_uiCanSeeRoomSidebar; }
    PermissionState canCreateIssues() const { return m_canCreateIssues; }
    PermissionState canCreateMeetings() const { return m_canCreateMeetings; }

    // Each setter writes one member and leaves the other half of a pair as it was. Changing a
    // right for the whole room therefore takes two calls: after this one alone, the discussion
    // state still has its old value.
    void setCanSendTextMessagesInMainThread(PermissionState value)
    {
        m_canSendTextMessagesInMainThread = value;
    }
    void setCanSendTextMessagesInDiscussion(PermissionState value)
    {
        m_canSendTextMessagesInDiscussion = value;
    }
    void setCanEditOrDeleteOwnTextMessagesInMainThread(PermissionState value)
    {
        m_canEditOrDeleteOwnTextMessagesInMainThread = value;
    }
    void setCanEditOrDeleteOwnTextMessagesInDiscussion(PermissionState value)
    {
        m_canEditOrDeleteOwnTextMessagesInDiscussion = value;
    }
    void setCanAttachOrDeleteFilesInOwnTextMessagesInMainThread(PermissionState value)
    {
        m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread = value;
    }
    void setCanAttachOrDeleteFilesInOwnTextMessagesInDiscussion(PermissionState value)
    {
        m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion = value;
    }
    void setCanSendFilesIntoRoomInMainThread(PermissionState value)
    {
        m_canSendFilesIntoRoomInMainThread = value;
    }
    void setCanSendFilesIntoRoomInDiscussion(PermissionState value)
    {
        m_canSendFilesIntoRoomInDiscussion = value;
    }
    void setCanReactToTextMessagesWithEmojiInMainThread(PermissionState value)
    {
        m_canReactToTextMessagesWithEmojiInMainThread = value;
    }
    void setCanReactToTextMessagesWithEmojiInDiscussion(PermissionState value)
    {
        m_canReactToTextMessagesWithEmojiInDiscussion = value;
    }
    void setCanChangePropertiesOfUnrelatedIssues(PermissionState value)
    {
        m_canChangePropertiesOfUnrelatedIssues = value;
    }
    void setCanRecordMeetings(PermissionState value) { m_canRecordMeetings = value; }
    void setCanUseIntercom(PermissionState value) { m_canUseIntercom = value; }
    void setCanIntercomListen(PermissionState value) { m_canIntercomListen = value; }
    void setCanIntercomTalk(PermissionState value) { m_canIntercomTalk = value; }
    void setCanIntercomWatchVideo(PermissionState value) { m_canIntercomWatchVideo = value; }
    void setCanIntercomStreamVideo(PermissionState value) { m_canIntercomStreamVideo = value; }
    void setCanShareScreen(PermissionState value) { m_canShareScreen = value; }
    void setCanSendNudge(PermissionState value) { m_canSendNudge = value; }
    void setUiCanSeeWhoReadTextMessageInMainThread(PermissionState value)
    {
        m_uiCanSeeWhoReadTextMessageInMainThread = value;
    }
    void setUiCanSeeWhoReadTextMessageInDiscussion(PermissionState value)
    {
        m_uiCanSeeWhoReadTextMessageInDiscussion = value;
    }
    void setUiCanSeeRoomSidebar(PermissionState value) { m_uiCanSeeRoomSidebar = value; }
    void setCanCreateIssues(PermissionState value) { m_canCreateIssues = value; }
    void setCanCreateMeetings(PermissionState value) { m_canCreateMeetings = value; }

    bool operator==(const RoomPermissions &other) const;
    // Expressed through operator== so that the two cannot disagree when a right is added.
    bool operator!=(const RoomPermissions &other) const { return !(*this == other); }

private:
    // The resolver needs the private field table and reads and writes the members through its
    // pointers, so that it does not have to list the rights by name.
    friend class RoomPermissionsResolver;

    // Blob key, debug label and member of each right, in field order.
    struct Field
    {
        // Values already stored are found by this number, so it has to stay with its right and
        // must not be given to another one.
        qint16 key;
        const char *label;
        // Applied as object.*member. It picks the same right out of any RoomPermissions object,
        // which lets a loop read it from each layer and write it to the result.
        PermissionState RoomPermissions::*member;
    };
    // The bound has to grow with the members. A member without a row is skipped by
    // RoomPermissionsResolver and stays Inherited in its result. A bound raised without a new row
    // leaves a zeroed entry at the end whose member pointer is null, and going through that
    // pointer is undefined behaviour.
    static const Field kFields[24];

    // The initialisers from here down are what the defaulted constructor relies on. A new member
    // without one would hold an indeterminate state in a default-constructed object.
    PermissionState m_canSendTextMessagesInMainThread = PermissionState::Inherited;
    PermissionState m_canSendTextMessagesInDiscussion = PermissionState::Inherited;
    PermissionState m_canEditOrDeleteOwnTextMessagesInMainThread = PermissionState::Inherited;
    PermissionState m_canEditOrDeleteOwnTextMessagesInDiscussion = PermissionState::Inherited;
    PermissionState m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread
        = PermissionState::Inherited;
    PermissionState m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion
        = PermissionState::Inherited;
    PermissionState m_canSendFilesIntoRoomInMainThread = PermissionState::Inherited;
    PermissionState m_canSendFilesIntoRoomInDiscussion = PermissionState::Inherited;
    PermissionState m_canReactToTextMessagesWithEmojiInMainThread = PermissionState::Inherited;
    PermissionState m_canReactToTextMessagesWithEmojiInDiscussion = PermissionState::Inherited;
    PermissionState m_canChangePropertiesOfUnrelatedIssues = PermissionState::Inherited;
    PermissionState m_canRecordMeetings = PermissionState::Inherited;
    // The intercom rights are five separate states. Nothing in this class ties listening, talking
    // or video to this one, and the resolver handles each on its own, so a caller that wants them
    // to depend on each other has to check both.
    PermissionState m_canUseIntercom = PermissionState::Inherited;
    PermissionState m_canIntercomListen = PermissionState::Inherited;
    PermissionState m_canIntercomTalk = PermissionState::Inherited;
    PermissionState m_canIntercomWatchVideo = PermissionState::Inherited;
    PermissionState m_canIntercomStreamVideo = PermissionState::Inherited;
    PermissionState m_canShareScreen = PermissionState::Inherited;
    PermissionState m_canSendNudge = PermissionState::Inherited;
    PermissionState m_uiCanSeeWhoReadTextMessageInMainThread = PermissionState::Inherited;
    PermissionState m_uiCanSeeWhoReadTextMessageInDiscussion = PermissionState::Inherited;
    PermissionState m_uiCanSeeRoomSidebar = PermissionState::Inherited;
    PermissionState m_canCreateIssues = PermissionState::Inherited;
    PermissionState m_canCreateMeetings = PermissionState::Inherited;
};
