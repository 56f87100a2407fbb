/*
 * Checks who may send, attach, upload, rename, delete and download files in public and private
 * rooms. A case names a user, what he acts on, the rights changed beforehand and the full answer
 * text expected; it runs in a world of its own, where the rights are applied before the watcher is
 * asked. Attaching, uploading and renaming share Case and expectAnswers, while sending and
 * downloading take other arguments and so have their own case types and loops. Similar cases in
 * different tests show where the rules part, for example for an administrator who is not a member
 * of the room.
 */
#include "CreateAttachmentForExistingTextMessagePermissionWatcher.h"
#include "CreateAttachmentWithNewTextMessagePermissionWatcher.h"
#include "DownloadAttachmentPermissionWatcher.h"
#include "EngineErrorTexts.h"
#include "LogCapture.h"
#include "MessageRulesWorld.h"
#include "RenameOrDeleteAttachmentPermissionWatcher.h"
#include "UploadAttachmentPermissionWatcher.h"

using namespace message_rules;

namespace {

// Needed only where a case gives a right back. A Right written without a state takes the right
// away, as the refusals expected in the tables show.
constexpr PermissionState kGrant = PermissionState::Granted;

// One row for the rules that take a user and a single id.
struct Case
{
    // Shown by SCOPED_TRACE when the comparison fails, so it should tell the cases of a table
    // apart.
    const char *name;
    qint64 userId;
    // A text message when attaching, an attachment when uploading, renaming or deleting.
    qint64 id;
    // Changes to the world's rights before the question; an empty list leaves them as the world
    // sets them up.
    QList<Right> rights;
    QString text;
};

// The refusal for someone else's file, used by the upload and the rename or delete tables.
// Attaching to a message has a different text, see notMessageOwner.
const QString &notAttachmentOwner()
{
    // Built on the first call and not during static initialisation, so it does not depend on the
    // order in which globals of other sources are set up. The reference returned stays valid for
    // the rest of the run.
    static const QString text
        = deniedWith(QStringLiteral("The requester user is not the owner of this attachment"));
    return text;
}

// The refusal for someone else's message, used when a file is attached to an existing one.
const QString &notMessageOwner()
{
    static const QString text
        = deniedWith(QStringLiteral("Requester is not the owner of this text message"));
    return text;
}

// Runs a table against one watcher class, which the caller must name because no argument tells it.
// The range is half open, as std::begin and std::end of an array give it.
template<typename Watcher>
void expectAnswers(const Case *begin, const Case *end)
{
    for (const Case *c = begin; c != end; ++c) {
        SCOPED_TRACE(c->name);
        // Built anew for each case, so that rights taken away in one case cannot change the answer
        // of the next.
        World world;
        world.apply(c->rights);
        // Covers only the question itself: it starts once the rights are in place and, being
        // declared after the world, ends before it.
        LogCapture log;
        // The user goes first and the id second. EXPECT_EQ lets the loop go on after a failure, so
        // one run reports all the cases that differ.
        EXPECT_EQ(answerText<Watcher>(world, c->userId, c->id), c->text);
    }
}

// Membership is checked first, and no admin role replaces it. A missing room gives the same text
// as a room one is not a member of, since it is the relation of user and room that is not found.
// For members, the right depends on the thread, and moderators and active administrators are not
// bound by its denial.
TEST(AttachmentRulesTest, SendingAFileAsANewMessage)
{
    // Case has no place for the thread, and this rule is asked about a room and not about a
    // message or file.
    struct NewCase
    {
        const char *name;
        qint64 userId;
        qint64 roomId;
        // True for a reply, false for the main thread. With main-thread files denied, the author
        // is refused for false and granted for true.
        bool isInDiscussion;
        QList<Right> rights;
        QString text;
    };
    // Denied in the basic set of public rooms, which reaches the room through its defaults; the
    // cases with Layer::Specific deny in the room's own set instead.
    const Right noMainThreadFiles {Layer::BasicPublic,
                                   &RoomPermissions::setCanSendFilesIntoRoomInMainThread};
    const NewCase cases[] = {
        {"member, main thread", kAuthor, kPublic, false, {}, kGranted},
        {"member, reply", kAuthor, kPublic, true, {}, kGranted},
        {"non-member",
         kOutsider,
         kPublic,
         false,
         {},
         deniedWith(userToRoomRelationNotFoundText(kOutsider, kPublic))},
        {"administrator who is no member",
         kAdminInNoRoom,
         kPublic,
         true,
         {},
         deniedWith(userToRoomRelationNotFoundText(kAdminInNoRoom, kPublic))},
        {"missing room",
         kAuthor,
         kNoRoom,
         false,
         {},
         deniedWith(userToRoomRelationNotFoundText(kAuthor, kNoRoom))},
        {"main thread files denied", kAuthor, kPublic, false, {noMainThreadFiles}, kDenied},
        {"main thread files denied, reply still allowed",
         kAuthor,
         kPublic,
         true,
         {noMainThreadFiles},
         kGranted},
        {"discussion closed for writing takes its files",
         kAuthor,
         kPublic,
         true,
         {{Layer::Specific, &RoomPermissions::setCanSendTextMessagesInDiscussion}},
         kDenied},
        {"moderator over the room's denial",
         kModerator,
         kPublic,
         false,
         {{Layer::Specific, &RoomPermissions::setCanSendFilesIntoRoomInMainThread}},
         kGranted},
        {"active administrator over the basic denial",
         kAdmin,
         kPublic,
         false,
         {noMainThreadFiles},
         kGranted},
        {"suspended administrator", kSuspendedAdmin, kPublic, false, {noMainThreadFiles}, kDenied},
        {"private room, its basic set denies",
         kMember,
         kPrivate,
         true,
         {{Layer::BasicPrivate, &RoomPermissions::setCanSendFilesIntoRoomInDiscussion}},
         kDenied},
    };
    // The same steps as in expectAnswers, with the thread flag as a third argument.
    for (const NewCase &c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.apply(c.rights);
        EXPECT_EQ(answerText<CreateAttachmentWithNewTextMessagePermissionWatcher>(
                      world, c.userId, c.roomId, c.isInDiscussion),
                  c.text);
    }
}

// The cases follow the checks: the message must exist, the user must be a member of its room, and
// then a moderator or active administrator may attach to anyone's message. Others must own the
// message, be allowed to edit it, and have the file right of its thread. Losing the edit right has
// a refusal text of its own, so it can be told from losing the file right.
TEST(AttachmentRulesTest, AttachingAFileToAnExistingMessage)
{
    // The ids are messages. The denial for discussions stops the author at kReply but not at
    // kMain, so the thread of the message selects the right. A personal grant on top of the room's
    // denial opens kReply again.
    const Case cases[] = {
        {"missing message",
         kAdmin,
         kNoMessage,
         {},
         deniedWith(textMessageNotFoundText(kNoMessage))},
        {"non-member",
         kOutsider,
         kMain,
         {},
         deniedWith(userToRoomRelationNotFoundText(kOutsider, kPublic))},
        {"administrator who is no member",
         kAdminInNoRoom,
         kMain,
         {},
         deniedWith(userToRoomRelationNotFoundText(kAdminInNoRoom, kPublic))},
        {"moderator, someone else's message, without file rights",
         kModerator,
         kMembers,
         {{Layer::BasicPublic,
           &RoomPermissions::setCanAttachOrDeleteFilesInOwnTextMessagesInMainThread}},
         kGranted},
        {"active administrator, someone else's message", kAdmin, kMain, {}, kGranted},
        {"author, main thread", kAuthor, kMain, {}, kGranted},
        {"author's reply", kAuthor, kReply, {}, kGranted},
        {"author who may no longer edit the message",
         kAuthor,
         kMain,
         {{Layer::Specific, &RoomPermissions::setCanEditOrDeleteOwnTextMessagesInMainThread}},
         deniedWith(QStringLiteral("Since there is no permission to update a text message, there "
                                   "is no permission to add an attachment to it."))},
        {"author without the file right of discussions",
         kAuthor,
         kReply,
         {{Layer::Specific,
           &RoomPermissions::setCanAttachOrDeleteFilesInOwnTextMessagesInDiscussion}},
         kDenied},
        {"author without the file right of discussions, main thread",
         kAuthor,
         kMain,
         {{Layer::Specific,
           &RoomPermissions::setCanAttachOrDeleteFilesInOwnTextMessagesInDiscussion}},
         kGranted},
        {"author, the room's denial restored personally",
         kAuthor,
         kReply,
         {{Layer::Specific,
           &RoomPermissions::setCanAttachOrDeleteFilesInOwnTextMessagesInDiscussion},
          {Layer::AuthorPersonal,
           &RoomPermissions::setCanAttachOrDeleteFilesInOwnTextMessagesInDiscussion, kGrant}},
         kGranted},
        {"member, someone else's message", kMember, kMain, {}, notMessageOwner()},
        {"suspended administrator, someone else's message",
         kSuspendedAdmin,
         kMain,
         {},
         notMessageOwner()},
        {"private room, someone else's message", kMember, kPrivateMain, {}, notMessageOwner()},
        {"private room, an administrator", kAdmin, kPrivateMain, {}, kGranted},
    };
    expectAnswers<CreateAttachmentForExistingTextMessagePermissionWatcher>(std::begin(cases),
                                                                           std::end(cases));
}

// The author may upload with either of two rights: attaching files to his own messages, or sending
// files into the room. This fits the two ways an attachment comes about, and only the loss of both
// refuses him. An administrator needs to be a member here, unlike for renaming or deleting, and a
// non-member is told that he is not the owner, not that he has no relation to the room.
TEST(AttachmentRulesTest, UploadingIsForThoseWhoMayAttachToTheMessage)
{
    // Each of these two is denied alone in one case, where the other still grants the upload, and
    // both together in a third, which must be refused.
    const Right noOwnFilesInMainThread {
        Layer::Specific, &RoomPermissions::setCanAttachOrDeleteFilesInOwnTextMessagesInMainThread};
    const Right noRoomFilesInMainThread {Layer::Specific,
                                         &RoomPermissions::setCanSendFilesIntoRoomInMainThread};
    // Denying text messages in a thread takes both file rights of that thread at once. So that
    // single entry refuses the author at kReplyFile, while kMainFile stays open to him. The orphan
    // file exists but its message does not, hence a refusal that names the message.
    const Case cases[] = {
        {"missing attachment", kAdmin, kNoFile, {}, deniedWith(attachmentNotFoundText(kNoFile))},
        {"attachment whose message is gone",
         kAdmin,
         kOrphanFile,
         {},
         deniedWith(textMessageNotFoundText(kNoMessage))},
        {"author", kAuthor, kMainFile, {}, kGranted},
        {"author with only the right to send files into the room",
         kAuthor,
         kMainFile,
         {noOwnFilesInMainThread},
         kGranted},
        {"author with only the right to attach to his own messages",
         kAuthor,
         kMainFile,
         {noRoomFilesInMainThread},
         kGranted},
        {"author with neither file right",
         kAuthor,
         kMainFile,
         {noOwnFilesInMainThread, noRoomFilesInMainThread},
         kDenied},
        {"author's reply, neither file right of discussions",
         kAuthor,
         kReplyFile,
         {{Layer::BasicPublic, &RoomPermissions::setCanSendTextMessagesInDiscussion}},
         kDenied},
        {"author's main-thread file, neither file right of discussions",
         kAuthor,
         kMainFile,
         {{Layer::BasicPublic, &RoomPermissions::setCanSendTextMessagesInDiscussion}},
         kGranted},
        // File rights alone do not open someone else's file.
        {"member with every right, someone else's file",
         kMember,
         kMainFile,
         {},
         notAttachmentOwner()},
        {"assignee, someone else's file", kAssignee, kMainFile, {}, notAttachmentOwner()},
        {"moderator, someone else's file", kModerator, kMembersFile, {}, kGranted},
        {"moderator without file rights",
         kModerator,
         kMainFile,
         {{Layer::BasicPublic, &RoomPermissions::setCanSendTextMessagesInMainThread}},
         kGranted},
        {"active administrator who is a member", kAdmin, kMainFile, {}, kGranted},
        {"active administrator who is no member",
         kAdminInNoRoom,
         kMainFile,
         {},
         notAttachmentOwner()},
        {"suspended administrator", kSuspendedAdmin, kMainFile, {}, notAttachmentOwner()},
        {"non-member", kOutsider, kMainFile, {}, notAttachmentOwner()},
        {"private room, the other member", kMember, kPrivateFile, {}, notAttachmentOwner()},
        {"private room, an administrator who is a member", kAdmin, kPrivateFile, {}, kGranted},
        {"private room, author's reply, its basic set denies both",
         kAuthor,
         kPrivateReplyFile,
         {{Layer::BasicPrivate, &RoomPermissions::setCanSendTextMessagesInDiscussion}},
         kDenied},
    };
    expectAnswers<UploadAttachmentPermissionWatcher>(std::begin(cases), std::end(cases));
}

// Stricter than uploading for the author: he needs the right to attach or delete files in his own
// messages and also the right to edit them, both for the thread of the message. The right to send
// files into the room does not help here. It is wider for an active administrator, who need not be
// a member.
TEST(AttachmentRulesTest, RenamingOrDeletingAFile)
{
    // The last two author cases share one denial, editing in discussions: it refuses kReplyFile
    // and leaves kMainFile granted.
    const Case cases[] = {
        {"missing attachment", kAdmin, kNoFile, {}, deniedWith(attachmentNotFoundText(kNoFile))},
        {"attachment whose message is gone",
         kAdmin,
         kOrphanFile,
         {},
         deniedWith(textMessageNotFoundText(kNoMessage))},
        {"moderator, someone else's file, without file rights",
         kModerator,
         kMembersFile,
         {{Layer::BasicPublic, &RoomPermissions::setCanSendTextMessagesInMainThread}},
         kGranted},
        {"active administrator who is a member", kAdmin, kMainFile, {}, kGranted},
        {"active administrator who is no member", kAdminInNoRoom, kMainFile, {}, kGranted},
        {"author", kAuthor, kMainFile, {}, kGranted},
        {"author without the file right of the main thread",
         kAuthor,
         kMainFile,
         {{Layer::Specific,
           &RoomPermissions::setCanAttachOrDeleteFilesInOwnTextMessagesInMainThread}},
         kDenied},
        {"author with only the right to send files into the room",
         kAuthor,
         kReplyFile,
         {{Layer::Specific,
           &RoomPermissions::setCanAttachOrDeleteFilesInOwnTextMessagesInDiscussion}},
         kDenied},
        {"author's reply, who may no longer edit in discussions",
         kAuthor,
         kReplyFile,
         {{Layer::BasicPublic, &RoomPermissions::setCanEditOrDeleteOwnTextMessagesInDiscussion}},
         kDenied},
        {"author's main-thread file, who may no longer edit in discussions",
         kAuthor,
         kMainFile,
         {{Layer::BasicPublic, &RoomPermissions::setCanEditOrDeleteOwnTextMessagesInDiscussion}},
         kGranted},
        {"member, someone else's file", kMember, kMainFile, {}, notAttachmentOwner()},
        {"suspended administrator", kSuspendedAdmin, kMainFile, {}, notAttachmentOwner()},
        {"non-member", kOutsider, kMainFile, {}, notAttachmentOwner()},
        {"private room, the other member", kMember, kPrivateFile, {}, notAttachmentOwner()},
    };
    expectAnswers<RenameOrDeleteAttachmentPermissionWatcher>(std::begin(cases), std::end(cases));
}

// Asks about a whole list of files at once. What counts is membership of each file's room; neither
// room rights nor the admin role matter, and the file's message may even be gone.
TEST(AttachmentRulesTest, DownloadingNeedsMembershipOfEveryFilesRoom)
{
    struct DownloadCase
    {
        const char *name;
        qint64 userId;
        // The order is part of the case, since the first file that fails supplies the text. An
        // empty list has nothing to fail and is granted even to an outsider.
        QList<qint64> attachmentIds;
        QList<Right> rights;
        QString text;
    };
    // For the moderator, kMainFile passes in both mixed lists. With kPrivateFile next, the answer
    // is the missing relation to the private room; with kNoFile next, it is the missing
    // attachment.
    const DownloadCase cases[] = {
        {"no attachments at all", kOutsider, {}, {}, kGranted},
        {"member of both rooms", kAuthor, {kMainFile, kPrivateFile}, {}, kGranted},
        {"missing attachment", kAuthor, {kNoFile}, {}, deniedWith(attachmentNotFoundText(kNoFile))},
        {"the first failure in list order decides",
         kModerator,
         {kMainFile, kPrivateFile, kNoFile},
         {},
         deniedWith(userToRoomRelationNotFoundText(kModerator, kPrivate))},
        {"the first failure in list order decides, the other way round",
         kModerator,
         {kMainFile, kNoFile, kPrivateFile},
         {},
         deniedWith(attachmentNotFoundText(kNoFile))},
        {"non-member",
         kOutsider,
         {kMainFile},
         {},
         deniedWith(userToRoomRelationNotFoundText(kOutsider, kPublic))},
        {"administrator who is no member",
         kAdminInNoRoom,
         {kPrivateFile},
         {},
         deniedWith(userToRoomRelationNotFoundText(kAdminInNoRoom, kPrivate))},
        {"suspended administrator who is a member", kSuspendedAdmin, {kMainFile}, {}, kGranted},
        {"no room right is read",
         kMember,
         {kMainFile, kReplyFile},
         {{Layer::BasicPublic, &RoomPermissions::setCanSendTextMessagesInMainThread},
          {Layer::BasicPublic, &RoomPermissions::setCanSendTextMessagesInDiscussion}},
         kGranted},
        {"file whose message is gone, in the member's room", kMember, {kOrphanFile}, {}, kGranted},
    };
    for (const DownloadCase &c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.apply(c.rights);
        EXPECT_EQ(answerText<DownloadAttachmentPermissionWatcher>(world, c.userId, c.attachmentIds),
                  c.text);
        // The watcher can also be built from a single id instead of a list, and both forms must
        // give the same answer. Lists that are empty or hold several ids have no such counterpart.
        if (c.attachmentIds.size() == 1) {
            // The constructor takes the attachment before the user, the reverse of the order used
            // with answerText. Both are qint64, so swapped arguments would compile unnoticed.
            DownloadAttachmentPermissionWatcher single(c.attachmentIds.first(), c.userId,
                                                       world.engine(), nullptr);
            EXPECT_EQ(single.permission().toString(), c.text);
        }
    }
}

} // namespace
