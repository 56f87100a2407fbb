/*
 * Checks who may create, change, delete and react to messages and set the properties of issues. A
 * case starts from a fresh world, applies a few denials or grants to the permission layers, asks a
 * watcher and compares the whole text of its answer. The basic set of the room's kind, the room's
 * own set and the author's personal set are changed separately, so the tables show which layer
 * wins and whose rank overrides it. Denials with a reason also pin down the order of the checks,
 * because the first failing one supplies the text.
 */
#include "CreateTextMessagePermissionWatcher.h"
#include "DeleteTextMessagePermissionWatcher.h"
#include "EngineErrorTexts.h"
#include "LogCapture.h"
#include "MessageRulesWorld.h"
#include "ReactToTextMessagePermissionWatcher.h"
#include "SetIssuePropertyPermissionWatcher.h"
#include "UpdateTextMessagePermissionWatcher.h"

using namespace message_rules;

namespace {

// Third member of a Right that allows something. A Right written with two members denies.
constexpr PermissionState kGrant = PermissionState::Granted;

// An issue or a meeting needs two rights at once, the one to write in the main thread and the one
// for its kind, and neither may be created in a discussion. A regular message needs just the right
// of its own thread.
TEST(MessageRulesTest, CreatingAMessageNeedsTheRightOfItsThreadAndOfItsKind)
{
    struct Case
    {
        const char *name;
        qint64 userId;
        qint64 roomId;
        // Picks the right that is checked: a reply goes by the discussion right, so a denial for
        // the main thread leaves it granted.
        bool isInDiscussion;
        TextMessageType type;
        // Changes made to the world before asking. An empty list keeps the rights as World sets
        // them up.
        QList<Right> rights;
        QString text;
    };
    // These two texts come before any look at the user: kOutsider gets the same reason as kAdmin,
    // and not the bare denial that he gets in the main thread.
    const QString issuesInDiscussion
        = deniedWith(QStringLiteral("Creating issues in discussion is forbidden"));
    const QString meetingsInDiscussion
        = deniedWith(QStringLiteral("Creating meetings in discussion is forbidden"));
    // The rows order the layers. A personal grant restores what the room's own set denies but not
    // what the basic set denies. A moderator passes over the room's denial, and an active
    // administrator passes over the basic one as well, yet only as a member: kAdminInNoRoom is
    // refused with no right denied at all. Suspension leaves an administrator with the rights of a
    // plain member.
    const Case cases[] = {
        {"member, main thread", kAuthor, kPublic, false, TextMessageType::Regular, {}, kGranted},
        {"member, reply", kAuthor, kPublic, true, TextMessageType::Regular, {}, kGranted},
        {"main thread denied by the basic set",
         kAuthor,
         kPublic,
         false,
         TextMessageType::Regular,
         {{Layer::BasicPublic, &RoomPermissions::setCanSendTextMessagesInMainThread}},
         kDenied},
        {"main thread denied, a reply still allowed",
         kAuthor,
         kPublic,
         true,
         TextMessageType::Regular,
         {{Layer::BasicPublic, &RoomPermissions::setCanSendTextMessagesInMainThread}},
         kGranted},
        {"discussion denied by the room",
         kAuthor,
         kPublic,
         true,
         TextMessageType::Regular,
         {{Layer::Specific, &RoomPermissions::setCanSendTextMessagesInDiscussion}},
         kDenied},
        {"room's denial restored by the personal grant",
         kAuthor,
         kPublic,
         true,
         TextMessageType::Regular,
         {{Layer::Specific, &RoomPermissions::setCanSendTextMessagesInDiscussion},
          {Layer::AuthorPersonal, &RoomPermissions::setCanSendTextMessagesInDiscussion, kGrant}},
         kGranted},
        {"personal grant cannot beat the basic denial",
         kAuthor,
         kPublic,
         false,
         TextMessageType::Regular,
         {{Layer::BasicPublic, &RoomPermissions::setCanSendTextMessagesInMainThread},
          {Layer::AuthorPersonal, &RoomPermissions::setCanSendTextMessagesInMainThread, kGrant}},
         kDenied},
        {"moderator ignores the room's denial",
         kModerator,
         kPublic,
         false,
         TextMessageType::Regular,
         {{Layer::Specific, &RoomPermissions::setCanSendTextMessagesInMainThread}},
         kGranted},
        {"non-member", kOutsider, kPublic, false, TextMessageType::Regular, {}, kDenied},
        {"administrator who is no member",
         kAdminInNoRoom,
         kPublic,
         false,
         TextMessageType::Regular,
         {},
         kDenied},
        {"active administrator over a basic denial",
         kAdmin,
         kPublic,
         false,
         TextMessageType::Regular,
         {{Layer::BasicPublic, &RoomPermissions::setCanSendTextMessagesInMainThread}},
         kGranted},
        {"suspended administrator is a member like others",
         kSuspendedAdmin,
         kPublic,
         false,
         TextMessageType::Regular,
         {{Layer::BasicPublic, &RoomPermissions::setCanSendTextMessagesInMainThread}},
         kDenied},
        {"missing room", kAuthor, kNoRoom, false, TextMessageType::Regular, {}, kDenied},
        {"private room, its basic set denies",
         kAuthor,
         kPrivate,
         false,
         TextMessageType::Regular,
         {{Layer::BasicPrivate, &RoomPermissions::setCanSendTextMessagesInMainThread}},
         kDenied},
        {"issue", kAuthor, kPublic, false, TextMessageType::Issue, {}, kGranted},
        {"issue without the issue right",
         kAuthor,
         kPublic,
         false,
         TextMessageType::Issue,
         {{Layer::Specific, &RoomPermissions::setCanCreateIssues}},
         kDenied},
        {"issue when the main thread is closed",
         kAuthor,
         kPublic,
         false,
         TextMessageType::Issue,
         {{Layer::BasicPublic, &RoomPermissions::setCanSendTextMessagesInMainThread}},
         kDenied},
        {"issue in a discussion, even for an administrator",
         kAdmin,
         kPublic,
         true,
         TextMessageType::Issue,
         {},
         issuesInDiscussion},
        {"issue in a discussion of a non-member",
         kOutsider,
         kPublic,
         true,
         TextMessageType::Issue,
         {},
         issuesInDiscussion},
        {"meeting", kAuthor, kPublic, false, TextMessageType::Meeting, {}, kGranted},
        {"meeting without the meeting right",
         kAuthor,
         kPublic,
         false,
         TextMessageType::Meeting,
         {{Layer::BasicPublic, &RoomPermissions::setCanCreateMeetings}},
         kDenied},
        {"regular message where meetings are denied",
         kAuthor,
         kPublic,
         false,
         TextMessageType::Regular,
         {{Layer::BasicPublic, &RoomPermissions::setCanCreateMeetings}},
         kGranted},
        {"meeting in a discussion",
         kAdmin,
         kPublic,
         true,
         TextMessageType::Meeting,
         {},
         meetingsInDiscussion},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt for each case, so rights changed by one row cannot leak into the next.
        World world;
        world.apply(c.rights);
        // The acting user comes first here, whereas the watcher's own constructor takes him after
        // the arguments that describe the message.
        EXPECT_EQ(answerText<CreateTextMessagePermissionWatcher>(world, c.userId, c.roomId,
                                                                 c.isInDiscussion, c.type),
                  c.text);
        // Regular rows run a second time through the constructor without a kind. Issue and meeting
        // rows cannot, as the kind would be lost and the answer could differ.
        if (c.type == TextMessageType::Regular) {
            // Without a kind the message is a regular one.
            CreateTextMessagePermissionWatcher regular(c.roomId, c.isInDiscussion, c.userId,
                                                       world.engine(), nullptr);
            EXPECT_EQ(regular.permission().toString(), c.text);
        }
    }
}

// A row for changing a message. Rows without a new kind are also used for deleting it, so their
// text has to hold for both watchers.
struct UpdateCase
{
    const char *name;
    qint64 userId;
    qint64 textMessageId;
    // Empty for a plain edit or deletion. When it is set, the rules for changing the kind apply on
    // top of those for editing.
    std::optional<TextMessageType> newType;
    QList<Right> rights;
    QString text;
    // The line logged for a missing membership by the moderator test.
    QString logged = {};
};

// An author needs both the edit right and the right to write in the message's thread, so losing
// either one stops him. Moderators and active administrators may change other people's messages
// without these rights, and the administrator need not be a member, unlike when creating one.
TEST(MessageRulesTest, ChangingOrDeletingAMessage)
{
    // Given to users who are neither author, moderator nor active administrator. An author who
    // merely lacks a right gets the bare denial instead, so the two refusals can be told apart.
    const QString notOwner
        = deniedWith(QStringLiteral("Requester is not the owner of this text message"));
    // Refuses a change that would change nothing, whatever the rank: a moderator turning the
    // regular kMain into a regular message gets this text.
    const QString sameType
        = deniedWith(QStringLiteral("Text message is already has the same text message type"));
    // Rank does not help against the limits of a kind. A reply cannot become an issue or a meeting
    // even for an administrator, and a moderator who may edit kMain still cannot make it a meeting
    // when the basic set denies meetings. The edit rights are matched to the thread too: denying
    // the one for discussions stops the author at kReply and leaves kMain granted.
    const UpdateCase cases[] = {
        {"missing message",
         kAdmin,
         kNoMessage,
         {},
         {},
         deniedWith(textMessageNotFoundText(kNoMessage))},
        {"missing message, with a new kind",
         kAdmin,
         kNoMessage,
         TextMessageType::Issue,
         {},
         deniedWith(textMessageNotFoundText(kNoMessage))},
        {"author, main thread", kAuthor, kMain, {}, {}, kGranted},
        {"author without the edit right of the main thread",
         kAuthor,
         kMain,
         {},
         {{Layer::BasicPublic, &RoomPermissions::setCanEditOrDeleteOwnTextMessagesInMainThread}},
         kDenied},
        {"author who may no longer write in the main thread",
         kAuthor,
         kMain,
         {},
         {{Layer::Specific, &RoomPermissions::setCanSendTextMessagesInMainThread}},
         kDenied},
        {"author's reply, edit right of discussions denied",
         kAuthor,
         kReply,
         {},
         {{Layer::Specific, &RoomPermissions::setCanEditOrDeleteOwnTextMessagesInDiscussion}},
         kDenied},
        {"author's main-thread message, edit right of discussions denied",
         kAuthor,
         kMain,
         {},
         {{Layer::Specific, &RoomPermissions::setCanEditOrDeleteOwnTextMessagesInDiscussion}},
         kGranted},
        {"author's reply, the room's denial restored personally",
         kAuthor,
         kReply,
         {},
         {{Layer::Specific, &RoomPermissions::setCanEditOrDeleteOwnTextMessagesInDiscussion},
          {Layer::AuthorPersonal, &RoomPermissions::setCanEditOrDeleteOwnTextMessagesInDiscussion,
           kGrant}},
         kGranted},
        {"author's reply in a private room, its basic set denies",
         kAuthor,
         kPrivateReply,
         {},
         {{Layer::BasicPrivate, &RoomPermissions::setCanEditOrDeleteOwnTextMessagesInDiscussion}},
         kDenied},
        {"member, someone else's message", kMember, kMain, {}, {}, notOwner},
        {"moderator, someone else's message, without any edit right",
         kModerator,
         kMembers,
         {},
         {{Layer::BasicPublic, &RoomPermissions::setCanSendTextMessagesInMainThread}},
         kGranted},
        {"active administrator", kAdmin, kMembers, {}, {}, kGranted},
        {"active administrator who is no member", kAdminInNoRoom, kMain, {}, {}, kGranted},
        {"suspended administrator", kSuspendedAdmin, kMain, {}, {}, notOwner},
        {"non-member",
         kOutsider,
         kMain,
         {},
         {},
         notOwner,
         userToRoomRelationNotFoundText(kOutsider, kPublic)},
        {"same kind again, even for a moderator",
         kModerator,
         kMain,
         TextMessageType::Regular,
         {},
         sameType},
        {"issue made an issue again", kAuthor, kIssue, TextMessageType::Issue, {}, sameType},
        {"author makes an issue", kAuthor, kMain, TextMessageType::Issue, {}, kGranted},
        {"issue back to a regular message",
         kAuthor,
         kIssue,
         TextMessageType::Regular,
         {},
         kGranted},
        {"reply made an issue, even by an administrator",
         kAdmin,
         kReply,
         TextMessageType::Issue,
         {},
         deniedWith(QStringLiteral("Creating issues in discussion is forbidden"))},
        {"reply made a meeting",
         kModerator,
         kReply,
         TextMessageType::Meeting,
         {},
         deniedWith(QStringLiteral("Creating meetings in discussion is forbidden"))},
        {"meeting without the meeting right, by a moderator",
         kModerator,
         kMain,
         TextMessageType::Meeting,
         {{Layer::BasicPublic, &RoomPermissions::setCanCreateMeetings}},
         kDenied},
        {"someone else's message made an issue",
         kMember,
         kMain,
         TextMessageType::Issue,
         {},
         notOwner},
    };
    for (const UpdateCase &c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.apply(c.rights);
        // Starts after the rights are applied, so what is captured comes from the decisions and
        // not from the setup.
        LogCapture log;
        if (c.newType) {
            // The decision is reached in three ways, by the static function, by a new watcher and
            // by its clone, and all of them must agree. The later two are compared as Permission
            // values with the first, whose text is checked against the row.
            const Permission decided = UpdateTextMessagePermissionWatcher::decide(
                c.textMessageId, true, *c.newType, c.userId, world.engine());
            EXPECT_EQ(decided.toString(), c.text);
            UpdateTextMessagePermissionWatcher watcher(c.textMessageId, *c.newType, c.userId,
                                                       world.engine(), nullptr);
            EXPECT_EQ(watcher.permission(), decided);
            // The clone has no parent, so the pointer here must own it.
            const std::unique_ptr<PermissionWatcher> copy(watcher.clone(nullptr));
            EXPECT_EQ(copy->permission(), decided);
        } else {
            // With no new kind, the constructor that takes none is used, which leaves out the
            // checks for the same kind and for the kind's own right.
            EXPECT_EQ(
                answerText<UpdateTextMessagePermissionWatcher>(world, c.userId, c.textMessageId),
                c.text);
            // Whoever may change a message may delete it, with the same texts.
            EXPECT_EQ(
                answerText<DeleteTextMessagePermissionWatcher>(world, c.userId, c.textMessageId),
                c.text);
        }
        // Without an expected line, no critical message may appear, not even when the text message
        // is missing. With one, it is enough that the line occurs somewhere in the log, and the
        // whole log is printed if it does not.
        if (c.logged.isEmpty())
            EXPECT_EQ(log.messages(QtCriticalMsg), QStringList());
        else
            EXPECT_TRUE(log.contains(c.logged)) << log.messages().join('\n').toStdString();
    }
}

// Who may set properties depends on how the user is related to the issue. Its author and its
// assignee need no right for it, while other members need the right for unrelated issues, which a
// moderator can do without.
TEST(MessageRulesTest, ChangingAnIssuesProperties)
{
    // Given for a regular message when the user may not edit it. The kind is thus not the first
    // thing checked: the author and a moderator are granted on the regular kMain, and the author
    // falls back to this text once his edit right is denied.
    const QString issueExpected = deniedWith(QStringLiteral("Issue expected"));
    struct Case
    {
        const char *name;
        qint64 userId;
        qint64 textMessageId;
        QList<Right> rights;
        QString text;
    };
    // The missing message, the missing user and the missing membership each have their own reason,
    // in contrast to the bare denial for a missing right. Membership is required even of an active
    // administrator, so kAdminInNoRoom is refused here although he may edit messages in the same
    // room. Denying the edit right does not touch the author's hold on kIssue, because being its
    // author is enough.
    const Case cases[] = {
        {"missing message",
         kAdmin,
         kNoMessage,
         {},
         deniedWith(textMessageNotFoundText(kNoMessage))},
        {"missing acting user", kNoUser, kIssue, {}, deniedWith(userNotFoundText(kNoUser))},
        {"non-member",
         kOutsider,
         kIssue,
         {},
         deniedWith(userToRoomRelationNotFoundText(kOutsider, kPublic))},
        {"administrator who is no member",
         kAdminInNoRoom,
         kIssue,
         {},
         deniedWith(userToRoomRelationNotFoundText(kAdminInNoRoom, kPublic))},
        {"author", kAuthor, kIssue, {}, kGranted},
        {"author who may no longer edit his messages",
         kAuthor,
         kIssue,
         {{Layer::BasicPublic, &RoomPermissions::setCanEditOrDeleteOwnTextMessagesInMainThread}},
         kGranted},
        {"assignee without the right for unrelated issues",
         kAssignee,
         kIssue,
         {{Layer::BasicPublic, &RoomPermissions::setCanChangePropertiesOfUnrelatedIssues}},
         kGranted},
        {"unrelated member with the right", kMember, kIssue, {}, kGranted},
        {"unrelated member without the right",
         kMember,
         kIssue,
         {{Layer::Specific, &RoomPermissions::setCanChangePropertiesOfUnrelatedIssues}},
         kDenied},
        {"unrelated suspended administrator without the right",
         kSuspendedAdmin,
         kIssue,
         {{Layer::BasicPublic, &RoomPermissions::setCanChangePropertiesOfUnrelatedIssues}},
         kDenied},
        {"moderator without the right",
         kModerator,
         kIssue,
         {{Layer::BasicPublic, &RoomPermissions::setCanChangePropertiesOfUnrelatedIssues}},
         kGranted},
        {"regular message, someone else's", kMember, kMain, {}, issueExpected},
        {"regular message, its author who may not edit it",
         kAuthor,
         kMain,
         {{Layer::BasicPublic, &RoomPermissions::setCanEditOrDeleteOwnTextMessagesInMainThread}},
         issueExpected},
        {"regular message, its author", kAuthor, kMain, {}, kGranted},
        {"regular message, a moderator", kModerator, kMain, {}, kGranted},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.apply(c.rights);
        LogCapture log;
        // The text alone is compared. It names the user and the room for a missing membership, so
        // a lookup with the wrong pair would show up here.
        EXPECT_EQ(answerText<SetIssuePropertyPermissionWatcher>(world, c.userId, c.textMessageId),
                  c.text);
    }
}

// Main thread and discussion have separate reaction rights, and the message's own place decides
// which one counts. Being the author brings no advantage: kAuthor loses reactions to replies by
// the room's denial like any member.
TEST(MessageRulesTest, ReactingNeedsTheReactionRightOfTheMessagesThread)
{
    struct Case
    {
        const char *name;
        qint64 userId;
        qint64 textMessageId;
        QList<Right> rights;
        QString text;
    };
    // Denied in the basic set of public rooms, which outranks a moderator: he is refused on kMain,
    // while an active administrator who is a member is granted.
    const Right noMainThreadReactions {
        Layer::BasicPublic, &RoomPermissions::setCanReactToTextMessagesWithEmojiInMainThread};
    // Denied in the room's own set, the weaker layer. A moderator passes over it and a personal
    // grant restores it, so the same kReply is refused to kAuthor without that grant and allowed
    // with it.
    const Right noDiscussionReactions {
        Layer::Specific, &RoomPermissions::setCanReactToTextMessagesWithEmojiInDiscussion};
    // The last two rows separate the basic sets by kind of room: the private set stops a reaction
    // to kPrivateReply, while the denial in the public set leaves kPrivateMain granted. Outsiders
    // and kAdminInNoRoom are refused with no right denied, so membership is a condition of its
    // own.
    const Case cases[] = {
        {"missing message",
         kAdmin,
         kNoMessage,
         {},
         deniedWith(textMessageNotFoundText(kNoMessage))},
        {"member, main thread", kMember, kMain, {}, kGranted},
        {"member, reply", kMember, kReply, {}, kGranted},
        {"main thread denied", kMember, kMain, {noMainThreadReactions}, kDenied},
        {"main thread denied, reply still allowed",
         kMember,
         kReply,
         {noMainThreadReactions},
         kGranted},
        {"discussions denied by the room", kAuthor, kReply, {noDiscussionReactions}, kDenied},
        {"discussions denied, main thread still allowed",
         kAuthor,
         kMain,
         {noDiscussionReactions},
         kGranted},
        {"the room's denial restored personally",
         kAuthor,
         kReply,
         {noDiscussionReactions,
          {Layer::AuthorPersonal, &RoomPermissions::setCanReactToTextMessagesWithEmojiInDiscussion,
           kGrant}},
         kGranted},
        {"moderator over the room's denial", kModerator, kReply, {noDiscussionReactions}, kGranted},
        {"moderator under the basic denial", kModerator, kMain, {noMainThreadReactions}, kDenied},
        {"non-member", kOutsider, kMain, {}, kDenied},
        {"administrator who is no member", kAdminInNoRoom, kMain, {}, kDenied},
        {"active administrator over the basic denial",
         kAdmin,
         kMain,
         {noMainThreadReactions},
         kGranted},
        {"suspended administrator", kSuspendedAdmin, kMain, {noMainThreadReactions}, kDenied},
        {"private room, reply, its basic set denies",
         kMember,
         kPrivateReply,
         {{Layer::BasicPrivate, &RoomPermissions::setCanReactToTextMessagesWithEmojiInDiscussion}},
         kDenied},
        {"private room, main thread, the public set denies",
         kMember,
         kPrivateMain,
         {noMainThreadReactions},
         kGranted},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        // Must come before the watcher is built, as the text is read once and each row expects the
        // answer under its changed rights.
        world.apply(c.rights);
        EXPECT_EQ(answerText<ReactToTextMessagePermissionWatcher>(world, c.userId, c.textMessageId),
                  c.text);
    }
}

} // namespace
