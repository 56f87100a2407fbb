/*
 * Asks PermissionChecker about one sender and one message at a time and compares the exact text of
 * the permission. CheckerWorld fills a storage with a fixed set of users, rooms, messages and
 * files, and ruledCases lists messages together with the answers that chosen senders must get. The
 * test runs the rows first, against a shared world or, for a row with a setup, a world of its own,
 * and collects the message types it meets. It then takes the registered classes whose types were
 * not collected, two codes excepted, and expects each to be refused and logged even for an
 * administrator. A class added to the registry thus enters the second pass by itself until a row
 * is written for it.
 */
#include "impl/PermissionChecker.h"

#include "Attachment.h"
#include "AttachmentDao.h"
#include "Engine.h"
#include "EngineImpl.h"
#include "EngineTestSupport.h"
#include "GlobalPermissions.h"
#include "LogCapture.h"
#include "Room.h"
#include "RoomDao.h"
#include "RoomPermissions.h"
#include "ServerPropertyEngine.h"
#include "Storage.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "User.h"
#include "UserDao.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "impl/MessageCodec.h"
#include "impl/MessageRegistry.h"

#include <QDateTime>
#include <QSet>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace client_server_protocol;
using network_message_processor_impl::PermissionChecker;

namespace {

// The organisation the rules are asked about. Every basic set grants
// everything, so that each denial below comes from the rule and the
// arguments it was given, not from a default:
//
//   users     1 root (active administrator)  2 mod  3 member  4 outsider
//             5 limited: no server-wide rights; in room 10 neither files on
//               his own messages, nor reactions in the main thread, nor
//               writing in discussions
//             6 writer: may write in room 10 but send no files there
//   rooms     10 "team" (public): mod (moderator), member, limited, writer, root
//             11 "lobby" (public): mod (moderator)
//             20 "pair" (private): member, mod
//   messages  100 by member, 101 by mod, 105 by limited in room 10;
//             102 by member in the discussion of 100; 200 by mod in room 20;
//             all written long ago
//   files     1000 on 100, 1001 on 101, 1005 on 105, 2000 on 200
constexpr qint64 kRoot = 1;
// Moderator of rooms 10 and 11, plain member of room 20 and no administrator. The rows about other
// users' passwords, profiles, sessions and status deny him, which shows that moderating a room
// gives no power over users.
constexpr qint64 kMod = 2;
// The ordinary user: author of messages 100 and 102 and owner of file 1000, with no personal
// restrictions. He is granted what concerns his own things and denied what needs a moderator or an
// administrator.
constexpr qint64 kMember = 3;
// Belongs to no room but holds all basic rights, so a room rule that denies him does so for the
// missing membership. He also serves as the target that can still be added to a room or be given a
// private room.
constexpr qint64 kOutsider = 4;
// His grants matter as much as his denials. He may still type and write in the main thread of room
// 10, so a rule that asked for the wrong right would turn one of his answers around. In room 20 he
// is simply not a member.
constexpr qint64 kLimited = 5;
// Separates the right to write from the right to send files. In the "198" rows his message "hi" is
// granted in the main thread, while the same request with an empty text is denied, because such a
// message can only carry files.
constexpr qint64 kWriter = 6;
constexpr qint64 kTeam = 10;
// The second room of the "372" rows. Member is in room 10 but not here, so adding him to {11, 10}
// fails on the second entry, with "User is already in Room."; a check of the first room alone
// would let it pass.
constexpr qint64 kLobby = 11;
// Member and mod already share this room, so a new private room between them is denied, while
// member may open one with outsider. Being private, it also shows that renaming and cloning are
// refused outside public rooms.
constexpr qint64 kPair = 20;
// A regular message, not an issue. In the rows on assignees, priority, issue type and issue status
// its author is granted, while limited hears "Issue expected.": being the author is enough, and
// others need the message to be an issue.
constexpr qint64 kByMember = 100;
constexpr qint64 kByMod = 101;
// Lies in a discussion because its parent is 100. Limited lost the reaction right for the main
// thread alone, so he may react here but not on 100. A rule that mixed up the threads would swap
// both answers.
constexpr qint64 kReplyByMember = 102;
// Has a text and was written long ago, so for attachments it counts as finished. Adding a file is
// then an edit of one's own message, a right limited lacks, and he is denied although he is the
// author.
constexpr qint64 kByLimited = 105;
// The only message the world puts into room 20. When member asks there with message id -1, meaning
// his own latest message, nothing is found and the denial names -1; taking the room's latest
// message would find this one.
constexpr qint64 kPairByMod = 200;
constexpr qint64 kMemberFile = 1000;
// Owned by mod, so progress reports and thumbnails for it are refused to member, limited and
// outsider with the owner text, while mod passes, and root passes for the thumbnail.
constexpr qint64 kModFile = 1001;
// Limited owns this file and is still denied its deletion, with the plain text, because the right
// to delete files from his own messages was taken from him. Member fails on ownership, so the two
// texts tell the reasons apart.
constexpr qint64 kLimitedFile = 1005;
// The request names just the file, so the denial for limited can mention room 20 only if the rule
// found the room through the file. In the list {1000, 2000} the first file is in a room he belongs
// to and the second decides.
constexpr qint64 kPairFile = 2000;
// Serves as a missing user, file and message alike, so nothing in the world may get this id.
// Several expected texts spell out 999 and have to change together with it.
constexpr qint64 kMissing = 999;

// Message ids that rows add for themselves.
constexpr qint64 kAdded = 300;
// Newest by id and by time when it is added: the world's own message ids end at 200, and the row
// gives it the current time. With -1, limited must be judged on his message 105 and denied, and
// member on one of his own and granted. If the room's latest message were taken, both would hear
// that they are not the owner.
constexpr qint64 kAddedLater = 301;

// Owns a filled storage and the engine that reads it. A row that needs further messages builds a
// second world, because an added message could change what -1 means in other rows.
class CheckerWorld
{
public:
    // Users and rooms are written before the memberships, messages and files that refer to them by
    // id.
    CheckerWorld()
        : m_fixture(engine_test::StorageKind::Cache)
    {
        ServerPropertyEngine *properties = engine()->serverPropertyEngine();
        properties->setBasicGlobalPermissions(GlobalPermissions::allGranted());
        properties->setBasicPublicRoomPermissions(RoomPermissions::allGranted());
        properties->setBasicPrivateRoomPermissions(RoomPermissions::allGranted());

        // The personal set overrides the basic one for this user: public rooms may be created by
        // member but not by limited, although the basic set grants everything.
        UserProperties noRights;
        noRights.setPersonalGlobalPermissions(GlobalPermissions::allDenied());
        insertUser(kRoot, "root", true);
        insertUser(kMod, "mod");
        insertUser(kMember, "member");
        insertUser(kOutsider, "outsider");
        insertUser(kLimited, "limited", false, noRights);
        insertUser(kWriter, "writer");

        insertRoom(kTeam, RoomType::Public, "team");
        insertRoom(kLobby, RoomType::Public, "lobby");
        insertRoom(kPair, RoomType::Private, "pair");
        // Only the rights that differ are set. The untouched ones fall back to the basic set of
        // public rooms, which is why limited can still write in the main thread.
        RoomPermissions limited;
        limited.setCanAttachOrDeleteFilesInOwnTextMessagesInMainThread(PermissionState::Denied);
        limited.setCanReactToTextMessagesWithEmojiInMainThread(PermissionState::Denied);
        limited.setCanSendTextMessagesInDiscussion(PermissionState::Denied);
        // The file right is denied for the main thread only, and the rows ask writer about nothing
        // else.
        RoomPermissions writer;
        writer.setCanSendFilesIntoRoomInMainThread(PermissionState::Denied);
        insertMembership(kMod, kTeam, true);
        insertMembership(kMember, kTeam);
        insertMembership(kLimited, kTeam, false, limited);
        insertMembership(kWriter, kTeam, false, writer);
        // Root is entered without the moderator flag, so what he is granted on other people's
        // files and messages in this room comes from being an administrator.
        insertMembership(kRoot, kTeam);
        // Makes mod a moderator in both rooms of the "372" rows; without it the list {10, 11}
        // could not be granted to him.
        insertMembership(kMod, kLobby, true);
        insertMembership(kMember, kPair);
        // No moderator flag here. Members of the private room are granted what the rows ask about
        // it, such as archiving or deleting it, on the strength of membership.
        insertMembership(kMod, kPair);

        insertTextMessage(kByMember, kMember, kTeam);
        insertTextMessage(kByMod, kMod, kTeam);
        insertTextMessage(kReplyByMember, kMember, kTeam, kByMember);
        insertTextMessage(kByLimited, kLimited, kTeam);
        insertTextMessage(kPairByMod, kMod, kPair);
        insertAttachment(kMemberFile, kByMember, kTeam);
        insertAttachment(kModFile, kByMod, kTeam);
        insertAttachment(kLimitedFile, kByLimited, kTeam);
        insertAttachment(kPairFile, kPairByMod, kPair);
    }

    // The pointer is borrowed from the fixture and is valid only while this world exists.
    Engine *engine() const { return m_fixture.engine(); }

    // Public because the setups of the rows call it. The defaults describe a finished message: it
    // has a text and was created 3000 milliseconds after the epoch, so a setup passes an empty
    // text or a recent time to make it count as still being written. The same time is stored twice
    // in the record.
    void insertTextMessage(qint64 textMessageId, qint64 userId, qint64 roomId,
                           qint64 parentTextMessageId = 0,
                           const QString &text = QStringLiteral("some text"),
                           qint64 createdUtcMillis = 3000)
    {
        m_fixture.storage()->textMessageDao()->insertTextMessage(
            TextMessage(textMessageId, userId, roomId, parentTextMessageId,
                        TextMessageType::Regular, TextMarkupType::TextPlain, text,
                        TextMessageProperties(), createdUtcMillis, createdUtcMillis));
    }

private:
    // Every user is Active, which the "178" rows depend on: Active to Suspended is granted to
    // root, while Active to Active is refused as a wrong transition.
    void insertUser(qint64 userId, const char *name, bool isAdmin = false,
                    const UserProperties &properties = UserProperties())
    {
        m_fixture.storage()->userDao()->insertUser(User(userId, QString::fromLatin1(name),
                                                        QStringLiteral("hash"), UserStatus::Active,
                                                        isAdmin, properties, 1000, 2000));
    }

    // Rooms get default properties, so they add no permissions of their own and the answers come
    // from the basic sets and the personal ones.
    void insertRoom(qint64 roomId, RoomType roomType, const char *name)
    {
        m_fixture.storage()->roomDao()->insertRoom(
            Room(roomId, roomType, QString::fromLatin1(name), RoomProperties(), 1100, 1200));
    }

    // With the default personal set nothing is decided for the member, and the basic set of the
    // room's type applies.
    void insertMembership(qint64 userId, qint64 roomId, bool isModerator = false,
                          const RoomPermissions &personal = RoomPermissions())
    {
        UserToRoomRelationProperties properties;
        properties.setIsModerator(isModerator);
        properties.setPersonalRoomPermissions(personal);
        m_fixture.storage()->userToRoomRelationDao()->insertUserToRoomRelation(
            UserToRoomRelation(userId, roomId, properties));
    }

    // The room is passed separately from the message, and nothing here compares the two. The
    // caller has to give the room in which the message lies, since rules find the room through the
    // file.
    void insertAttachment(qint64 attachmentId, qint64 textMessageId, qint64 roomId)
    {
        m_fixture.storage()->attachmentDao()->insertAttachment(Attachment(
            attachmentId, textMessageId, roomId,
            AttachmentState::ReadyForDownloadFromServerToClient, QStringLiteral("file.txt"), 5,
            QByteArray("sum"), AttachmentProperties(), 6000, 6001));
    }

    // Declared as a member and not on the heap, so the storage and the engine go away with the
    // world, at the end of the row for a world of its own.
    engine_test::EngineFixture m_fixture;
};

// Setups subtract an age from this, because the rule on freshly written messages is about the time
// passed since creation and a fixed timestamp would soon be old.
qint64 nowUtcMillis()
{
    return QDateTime::currentMSecsSinceEpoch();
}

using MessagePtr = std::shared_ptr<const NetworkMessage>;

// The arguments are deduced before they reach the constructor, and a bare braced list cannot be
// deduced. That is why the rows spell out the type, as in QVector<qint64> {kTeam}.
template<typename M, typename... Args>
MessagePtr make(Args &&...args)
{
    return std::make_shared<const M>(std::forward<Args>(args)...);
}

// For rules that read no field of the message.
template<typename M>
MessagePtr sample()
{
    return std::make_shared<const M>(client_server_protocol_impl::MessageCodec<M>::sample());
}

// What one sender is told, as the client reads it.
struct Answer
{
    qint64 sender;
    // The complete output of Permission::toString, so the wording and the closing full stop are
    // part of the check.
    QString text;
};

// One question with the answers for one or more senders. Several senders in a row usually show
// both sides of a rule, so that neither a blanket grant nor a blanket denial could pass.
struct Case
{
    const char *name;
    MessagePtr message;
    // The senders are asked in turn about the same message in the same world, each through a new
    // checker.
    std::vector<Answer> answers;
    // Rows that add data get an organisation of their own.
    std::function<void(CheckerWorld &)> setup = {};
};

const QString kGranted = QStringLiteral("Permission granted.");
// A denial without a reason. It differs from deniedWith("") in having no colon, so a row also
// fixes whether the rule explains itself.
const QString kDenied = QStringLiteral("Permission denied.");

// Adds no full stop, so the reason passed in has to bring its own.
QString deniedWith(const QString &reason)
{
    return QStringLiteral("Permission denied: ") + reason;
}

// For outsider in room 10 this gives "Permission denied: UserToRoomRelation not found by userId=4
// and roomId=10." The user is not necessarily the sender: in "227 on a non-member" mod asks, and
// the text names outsider, who was to be removed.
QString notMemberText(qint64 userId, qint64 roomId)
{
    return deniedWith(QStringLiteral("UserToRoomRelation not found by userId=%1 and roomId=%2.")
                          .arg(userId)
                          .arg(roomId));
}

// Refers to the owner of the file. Moderators and administrators of the room do not get it in
// these rows, even for files of others.
const QString kNotFileOwner
    = deniedWith(QStringLiteral("The requester user is not the owner of this attachment."));
const QString kNotMessageOwner
    = deniedWith(QStringLiteral("Requester is not the owner of this text message."));
// The number is written out, so it must stay equal to kMissing; the same holds for the message
// text below.
const QString kMissingFile
    = deniedWith(QStringLiteral("Attachment not found by attachmentId=999."));
const QString kMissingMessage
    = deniedWith(QStringLiteral("TextMessage not found by textMessageId=999."));
const QString kNotModerator = deniedWith(QStringLiteral("Moderator or admin rights required."));

// Anyone, even a user in no room.
std::vector<Answer> anyone()
{
    return {{kOutsider, kGranted}};
}

// Member holds every basic right and is denied all the same, so the pair shows that the rule looks
// at the administrator flag and not at a permission setting.
std::vector<Answer> administrators()
{
    return {{kMember, deniedWith(QStringLiteral("Admin rights required."))}, {kRoot, kGranted}};
}

// Every type the checker has a rule for, with the rule's arguments taken
// from the message; rows marked "guarded" would be answered otherwise by an
// always-granted rule or decided on another message.
std::vector<Case> ruledCases()
{
    // Used in rows whose answer does not depend on the listed ids, such as "264 on a missing
    // message", where looking up message 999 already decides.
    const QVector<qint64> noIds;
    // No call with this id exists in the world. Ending or accepting it is granted nevertheless, so
    // those rules do not look the call up, while starting one in room 20 is judged by membership
    // of that room.
    const QByteArray callId("call");
    // Rows whose names begin with the same number send the same message class and differ in
    // arguments or senders. The expected text often tells which check spoke. In "276", limited
    // hears that he does not own message 100, while its author, asking for the type it already
    // has, hears about the type. For user rows the target is read from the message: setting the
    // password of user 3 is granted to member himself and to root, and denied to mod.
    return {
        // Always granted.
        {"9", sample<SetUserSessionSettingsRequest>(), anyone()},
        {"14", make<PresenceStatusesRequest>(1), anyone()},
        {"17", make<UserPicturesChecksumRequest>(1), anyone()},
        {"19", make<UserPictureRequest>(1, kMember, 0), anyone()},
        {"51", make<CameraSnapshotBroadcast>(kOutsider, QByteArray("jpeg")), anyone()},
        {"55", make<TextMessageSummaryChecksumsRequest>(1, 20), anyone()},
        {"61", make<AttachmentSummaryChecksumsRequest>(1, 20), anyone()},
        {"92", make<UsersToRoomsChartRequest>(1, QByteArray()), anyone()},
        {"96", make<RoomsByRoomIdsRequest>(1, QVector<qint64> {kTeam}), anyone()},
        {"99", make<UsersByUserIdsRequest>(1, QVector<qint64> {kMember}), anyone()},
        {"120", make<TextMessagesRequest>(1, QVector<qint64> {kByMember}), anyone()},
        {"147", make<UserIntercomSummariesRequest>(1), anyone()},
        {"149", make<PingScoresRequest>(1), anyone()},
        {"151", make<PingTimesRequest>(1, 10), anyone()},
        {"159", make<LogoutRequest>(1), anyone()},
        {"163", sample<TransmitSvcVideoFrameRequest>(), anyone()},
        {"166", make<SvcVideoFrameEventConfirmationCommand>(7, 8), anyone()},
        {"171", make<RemoteUserInputEvent>(kTeam, kMember, kMod, QByteArray("key")), anyone()},
        {"208", make<UserThumbnailsRequest>(1, QVector<qint64> {kMember}), anyone()},
        {"212", make<IsUserNameAvailableRequest>(1, QStringLiteral("name")), anyone()},
        {"216", make<EndCallRequest>(1, callId), anyone()},
        {"218", make<AcceptCallRequest>(1, callId), anyone()},
        {"223", make<SetVoIPDeviceTokenRequest>(1, QStringLiteral("token")), anyone()},
        {"232", make<SetTextMessagesReadTimestampsRequest>(1, noIds, noIds), anyone()},
        {"234", make<SetPushNotificationEncryptionKeyRequest>(1, QByteArray("key")), anyone()},
        {"236", make<BasicGlobalPermissionsRequest>(1), anyone()},
        {"248", make<SendInviteRequest>(1, kTeam, kMember), anyone()},
        {"251", make<AcceptInviteRequest>(1, kTeam, kMember), anyone()},
        {"254", make<DeclineInviteRequest>(1, kTeam, kMember), anyone()},
        {"261", make<SetRemoteControlEnabledRequest>(1, kTeam, noIds), anyone()},
        {"268", make<SetIdleStateRequest>(1, true), anyone()},
        {"270", sample<SetPresenceStatusRequest>(), anyone()},
        {"272", make<SetUserIntercomSummaryRequest>(1, noIds, noIds, noIds, noIds), anyone()},
        {"288", make<DeleteUserSessionRequest>(1, QByteArray(16, 'h')), anyone()},
        {"293", make<BasicPublicRoomPermissionsRequest>(1), anyone()},
        {"306", make<BasicPrivateRoomPermissionsRequest>(1), anyone()},
        {"311", make<KeyFrameForScreenSharingRequiredRequest>(1, kTeam, kMember), anyone()},

        // Telling a room of the end of one's sharing needs only membership.
        {"135",
         make<NotifyScreenSharingFinishedCommand>(kTeam),
         {{kMember, kGranted}, {kOutsider, notMemberText(kOutsider, kTeam)}}},

        // Active administrators only.
        {"90", sample<CreateUserRequest>(), administrators()},
        {"105", make<SetUserNameRequest>(1, kMember, QStringLiteral("new")), administrators()},
        {"143", make<ServerHealthRequest>(1), administrators()},
        {"157", make<SimulateServerCrashRequest>(1, 0), administrators()},
        {"238", sample<SetBasicGlobalPermissionsRequest>(), administrators()},
        {"257", make<ServerCrashReportsRequest>(1, 5), administrators()},
        {"259", make<DeleteServerCrashReportsRequest>(1), administrators()},
        {"295", sample<SetBasicPublicRoomPermissionsRequest>(), administrators()},
        {"300", sample<SetPersonalGlobalPermissionsRequest>(), administrators()},
        {"304", make<ForceUserToChangeItsPasswordRequest>(1, kMember), administrators()},
        {"308", sample<SetBasicPrivateRoomPermissionsRequest>(), administrators()},
        {"319", make<DirectoryServerOptionsRequest>(1), administrators()},
        {"321", sample<SetDirectoryServerOptionsRequest>(), administrators()},
        {"324", make<ServerSslOptionsRequest>(1), administrators()},
        {"326", sample<SetServerSslOptionsRequest>(), administrators()},
        {"329", make<PushNotificationOptionsRequest>(1), administrators()},
        {"331", sample<SetPushNotificationOptionsRequest>(), administrators()},
        {"334", make<TestPushNotificationRequest>(1, 0), administrators()},
        {"336", make<SmtpServerOptionsRequest>(1), administrators()},
        {"338", sample<SetSmtpServerOptionsRequest>(), administrators()},
        {"341", make<SendTestEmailRequest>(1, QStringLiteral("a@example.org")), administrators()},
        {"343", make<UserSelfRegistrationOptionsRequest>(1), administrators()},
        {"345", sample<SetUserSelfRegistrationOptionsRequest>(), administrators()},
        {"356", sample<BroadcastTextMessageRequest>(), administrators()},
        {"362", sample<ImportUsersRequest>(), administrators()},

        // Sending a file: its author, or a moderator or administrator of the room.
        {"39 on the sender's file",
         make<AppendAttachmentChunkRequest>(1, kMemberFile, 0, QByteArray("chunk")),
         {{kMember, kGranted}, {kMod, kGranted}, {kOutsider, kNotFileOwner}}},
        {"39 on a missing file",
         make<AppendAttachmentChunkRequest>(1, kMissing, 0, QByteArray()),
         {{kMember, kMissingFile}}},
        {"74 on the sender's file",
         make<UpdateAttachmentStateRequest>(1, kMemberFile, AttachmentState::Initial),
         {{kMember, kGranted}, {kLimited, kNotFileOwner}}},
        {"74 on a missing file",
         make<UpdateAttachmentStateRequest>(1, kMissing, AttachmentState::Initial),
         {{kMember, kMissingFile}}},
        {"266 on the sender's file",
         make<SetAttachmentFileChecksumRequest>(1, kMemberFile, QByteArray("sum")),
         {{kMember, kGranted}, {kLimited, kNotFileOwner}}},
        {"266 on a missing file",
         make<SetAttachmentFileChecksumRequest>(1, kMissing, QByteArray()),
         {{kMember, kMissingFile}}},
        {"46 guarded: progress on someone else's file",
         make<AttachmentChecksumCalculationProgressBroadcast>(kModFile, 10),
         {{kMod, kGranted}, {kMember, kNotFileOwner}, {kOutsider, kNotFileOwner}}},
        {"46 guarded: progress on a missing file",
         make<AttachmentChecksumCalculationProgressBroadcast>(kMissing, 10),
         {{kMember, kMissingFile}}},
        {"137 guarded: thumbnail of someone else's file",
         make<SetAttachmentThumbnailRequest>(1, kModFile, QByteArray("png")),
         {{kMod, kGranted}, {kRoot, kGranted}, {kLimited, kNotFileOwner}}},
        {"137 guarded: thumbnail of a missing file",
         make<SetAttachmentThumbnailRequest>(1, kMissing, QByteArray("png")),
         {{kMember, kMissingFile}}},

        // Reading a file: members of its room.
        {"42",
         make<AttachmentChunkRequest>(1, kPairFile, 0, 100),
         {{kMember, kGranted}, {kLimited, notMemberText(kLimited, kPair)}}},
        {"110",
         make<AttachmentThumbnailRequest>(1, kPairFile),
         {{kMember, kGranted}, {kLimited, notMemberText(kLimited, kPair)}}},
        {"114 judges every file of the list",
         make<AttachmentsRequest>(1, QVector<qint64> {kMemberFile, kPairFile}),
         {{kMember, kGranted}, {kLimited, notMemberText(kLimited, kPair)}}},
        {"76 guarded",
         make<AttachmentFileInfoRequest>(1, kPairFile),
         {{kMember, kGranted}, {kLimited, notMemberText(kLimited, kPair)}}},
        {"76 guarded: a missing file",
         make<AttachmentFileInfoRequest>(1, kMissing),
         {{kMember, kMissingFile}}},

        // Reading a room: its members.
        {"63",
         make<AttachmentPagesRequest>(1, kPair, 20),
         {{kMember, kGranted}, {kLimited, notMemberText(kLimited, kPair)}}},
        {"167",
         make<LatestTextMessagesInRoomRequest>(1, kPair, 0, 50),
         {{kMember, kGranted}, {kLimited, notMemberText(kLimited, kPair)}}},
        {"57 guarded",
         make<TextMessagePagesRequest>(1, kPair, 20),
         {{kMember, kGranted}, {kLimited, notMemberText(kLimited, kPair)}}},
        {"59 guarded",
         make<TextMessageIdToLastModifiedRequest>(1, kPair, EntityIdRange(1, 500)),
         {{kMember, kGranted}, {kLimited, notMemberText(kLimited, kPair)}}},
        {"65 guarded",
         make<AttachmentIdToLastModifiedRequest>(1, kPair, EntityIdRange(1, 5000)),
         {{kMember, kGranted}, {kOutsider, notMemberText(kOutsider, kPair)}}},

        // Reactions: the reaction right of the message's thread in its room.
        {"274 guarded: main thread",
         make<SetTextMessageUserReactionRequest>(1, kByMember, QStringLiteral("+1")),
         {{kMember, kGranted}, {kLimited, kDenied}, {kOutsider, kDenied}}},
        {"274 guarded: discussion",
         make<SetTextMessageUserReactionRequest>(1, kReplyByMember, QStringLiteral("+1")),
         {{kLimited, kGranted}}},
        {"274 guarded: a missing message",
         make<SetTextMessageUserReactionRequest>(1, kMissing, QStringLiteral("+1")),
         {{kMember, kMissingMessage}}},

        // Typing is writing in the room's main thread.
        {"52",
         make<TypingStateBroadcast>(kMod, kTeam, true, -1),
         {{kLimited, kGranted}, {kOutsider, kDenied}}},

        {"107",
         make<SetUserPasswordRequest>(1, kMember, QStringLiteral("a"), QStringLiteral("b")),
         {{kMember, kGranted}, {kMod, kDenied}, {kRoot, kGranted}}},
        {"172",
         make<SetUserProfileFieldsRequest>(1, kMember, UserProperties()),
         {{kMember, kGranted}, {kMod, kDenied}, {kRoot, kGranted}}},
        {"172 on a missing user",
         make<SetUserProfileFieldsRequest>(1, kMissing, UserProperties()),
         {{kRoot, deniedWith(QStringLiteral("User not found by userId=999."))}}},
        {"176",
         make<SetUserPictureRequest>(1, kMod, QByteArray("jpeg"), UserPictureProperties()),
         {{kMod, kGranted}, {kMember, kDenied}}},
        {"174 granting",
         make<SetUserAdminRoleRequest>(1, kMember, true),
         {{kRoot, kGranted}, {kMod, kDenied}}},
        {"174 taking what is not there",
         make<SetUserAdminRoleRequest>(1, kMember, false),
         {{kRoot, deniedWith(QStringLiteral("The user already is not admin."))}}},
        {"178",
         make<SetUserStatusRequest>(1, kMember, UserStatus::Suspended),
         {{kRoot, kGranted}, {kMod, kDenied}}},
        {"178 to the same status",
         make<SetUserStatusRequest>(1, kMember, UserStatus::Active),
         {{kRoot,
           deniedWith(QStringLiteral(
               "Wrong user status transition for user member: from Active to Active."))}}},
        {"180",
         make<CreatePublicRoomRequest>(1, QStringLiteral("new")),
         {{kMember, kGranted},
          {kLimited, deniedWith(QStringLiteral("Denied by permission settings."))}}},
        {"206",
         make<SearchUserRequest>(1, QStringLiteral("mem")),
         {{kMember, kGranted},
          {kMissing, deniedWith(QStringLiteral("User not found by userId=999."))}}},

        // Rooms.
        {"182 public",
         make<DeleteRoomRequest>(1, kTeam),
         {{kMod, kGranted}, {kMember, deniedWith(QStringLiteral("Unhandled RoomType:Public."))}}},
        {"182 private",
         make<DeleteRoomRequest>(1, kPair),
         {{kMember, kGranted}, {kLimited, notMemberText(kLimited, kPair)}}},
        {"360",
         make<ClearChatHistoryRequest>(1, kTeam, qint64(0)),
         {{kMod, kGranted}, {kMember, deniedWith(QStringLiteral("Unhandled RoomType:Public."))}}},
        {"184",
         make<RenamePublicRoomRequest>(1, kTeam, QStringLiteral("new")),
         {{kMod, kGranted}, {kMember, kNotModerator}}},
        {"184 private",
         make<RenamePublicRoomRequest>(1, kPair, QStringLiteral("new")),
         {{kMod, deniedWith(QStringLiteral("The meeting room type expected."))}}},
        {"298",
         make<SetSpecificRoomPermissionsRequest>(1, kTeam, RoomPermissions()),
         {{kMod, kGranted}, {kMember, kNotModerator}}},
        {"302 judges the room, not the user",
         make<SetPersonalRoomPermissionsRequest>(1, kMod, kTeam, RoomPermissions()),
         {{kMod, kGranted}, {kMember, kNotModerator}}},
        {"364",
         make<SetAutoAddNewUsersToRoomRequest>(1, kTeam, true),
         {{kMod, kGranted}, {kMember, kNotModerator}}},
        {"366",
         make<SetCanUsersSelfAddToRoomRequest>(1, kTeam, true),
         {{kMod, kGranted}, {kMember, kNotModerator}}},
        {"368",
         make<SetCanUsersSelfRemoveFromRoomRequest>(1, kTeam, true),
         {{kMod, kGranted}, {kMember, kNotModerator}}},
        {"186 with someone new",
         make<CreatePrivateRoomRequest>(1, kOutsider),
         {{kMember, kGranted}, {kLimited, kDenied}}},
        {"186 with a partner already",
         make<CreatePrivateRoomRequest>(1, kMod),
         {{kMember, kDenied}}},
        {"186 with a missing user",
         make<CreatePrivateRoomRequest>(1, kMissing),
         {{kMember, deniedWith(QStringLiteral("User not found by userId=999."))}}},
        {"188",
         make<SetRoomArchivedRequest>(1, kPair, true),
         {{kMember, kGranted}, {kLimited, kDenied}}},
        {"210",
         make<SetRoomPinnedRequest>(1, kPair, true),
         {{kMember, kGranted}, {kLimited, kDenied}}},
        {"241",
         make<SetRoomNotificationsMutedRequest>(1, kPair, true),
         {{kMember, kGranted}, {kLimited, kDenied}}},
        {"194",
         make<SetPublicRoomModeratorRequest>(1, kTeam, kMember, true),
         {{kMod, kGranted},
          {kMember, deniedWith(QStringLiteral("Room moderator or Admin privilege required."))}}},
        {"194 on a moderator",
         make<SetPublicRoomModeratorRequest>(1, kTeam, kMod, true),
         {{kMod, deniedWith(QStringLiteral("The target user is already moderator."))}}},
        {"214",
         make<StartCallRequest>(1, callId, kPair, kMod),
         {{kMember, kGranted}, {kLimited, kDenied}}},
        {"229",
         make<SendNudgeRequest>(1, kPair, QVector<qint64> {kMod}),
         {{kMember, kGranted}, {kLimited, kDenied}}},
        {"245",
         make<SendScreenVideoFrameRequest>(1, kPair, QByteArray("frame")),
         {{kMember, kGranted}, {kLimited, kDenied}}},
        {"225",
         make<AddUserToPublicRoomRequest>(1, kOutsider, kTeam),
         {{kMod, kGranted}, {kMember, kDenied}}},
        {"225 on a member",
         make<AddUserToPublicRoomRequest>(1, kMember, kTeam),
         {{kMod, deniedWith(QStringLiteral("User is already in Room."))}}},
        {"227",
         make<RemoveUserFromPublicRoomRequest>(1, kMember, kTeam),
         {{kMod, kGranted}, {kLimited, kDenied}}},
        {"227 on a non-member",
         make<RemoveUserFromPublicRoomRequest>(1, kOutsider, kTeam),
         {{kMod, notMemberText(kOutsider, kTeam)}}},
        {"372",
         make<AddUserToPublicRoomsRequest>(1, kOutsider, QVector<qint64> {kTeam, kLobby}),
         {{kMod, kGranted}, {kMember, kDenied}}},
        {"372 judges every room of the list",
         make<AddUserToPublicRoomsRequest>(1, kMember, QVector<qint64> {kLobby, kTeam}),
         {{kMod, deniedWith(QStringLiteral("User is already in Room."))}}},
        {"370",
         make<ClonePublicRoomRequest>(1, kTeam, QStringLiteral("copy")),
         {{kMember, kGranted}, {kOutsider, notMemberText(kOutsider, kTeam)}}},
        {"370 private",
         make<ClonePublicRoomRequest>(1, kPair, QStringLiteral("copy")),
         {{kMember, deniedWith(QStringLiteral("Only Public room can be cloned."))}}},

        // Files and messages.
        {"190",
         make<RenameAttachmentRequest>(1, kMemberFile, QStringLiteral("new.txt")),
         {{kMember, kGranted}, {kMod, kGranted}, {kLimited, kNotFileOwner}}},
        {"192",
         make<DeleteAttachmentRequest>(1, kLimitedFile),
         {{kLimited, kDenied}, {kMember, kNotFileOwner}}},
        {"202",
         make<DeleteTextMessageRequest>(1, kByMember),
         {{kMember, kGranted}, {kLimited, kNotMessageOwner}}},
        {"202 on a missing message",
         make<DeleteTextMessageRequest>(1, kMissing),
         {{kMember, kMissingMessage}}},
        {"243",
         make<RenewWebApiAccessTokenRequest>(1, kMember, 0),
         {{kMember, kGranted}, {kMod, kDenied}, {kRoot, kGranted}}},
        {"264",
         make<SetIssueAssigneesRequest>(1, kByMember, QVector<qint64> {kMod}),
         {{kMember, kGranted}, {kLimited, deniedWith(QStringLiteral("Issue expected."))}}},
        {"264 on a missing message",
         make<SetIssueAssigneesRequest>(1, kMissing, noIds),
         {{kMember, kMissingMessage}}},
        {"278",
         make<SetTextMessagePriorityRequest>(1, kByMember, TextMessagePriority()),
         {{kMember, kGranted}, {kLimited, deniedWith(QStringLiteral("Issue expected."))}}},
        {"280",
         make<SetIssueTypeRequest>(1, kByMember, IssueType()),
         {{kMember, kGranted}, {kLimited, deniedWith(QStringLiteral("Issue expected."))}}},
        {"282",
         make<SetIssueStatusRequest>(1, kByMember, IssueStatus()),
         {{kMember, kGranted}, {kLimited, deniedWith(QStringLiteral("Issue expected."))}}},
        {"276",
         make<SetTextMessageTypeRequest>(1, kByMember, TextMessageType::Issue),
         {{kMember, kGranted}, {kLimited, kNotMessageOwner}}},
        {"276 to the type it has",
         make<SetTextMessageTypeRequest>(1, kByMember, TextMessageType::Regular),
         {{kMember,
           deniedWith(QStringLiteral("Text message is already has the same text message type."))}}},
        {"284",
         make<SetMeetingDateTimeDurationRequest>(1, kByMember, DateTimeDuration()),
         {{kMember, kGranted}, {kLimited, kNotMessageOwner}}},

        // Writing: in the thread the parent names, of the kind asked for,
        // and a message of files only needs the right to send files too.
        {"198 main thread",
         make<CreateTextMessageRequest>(1, kTeam, 0, TextMessageType::Regular,
                                        TextMarkupType::TextPlain, QStringLiteral("hi"),
                                        QByteArray()),
         {{kLimited, kGranted}, {kWriter, kGranted}, {kOutsider, kDenied}}},
        {"198 discussion",
         make<CreateTextMessageRequest>(1, kTeam, kByMember, TextMessageType::Regular,
                                        TextMarkupType::TextPlain, QStringLiteral("hi"),
                                        QByteArray()),
         {{kMember, kGranted}, {kLimited, kDenied}}},
        {"198 files only",
         make<CreateTextMessageRequest>(1, kTeam, 0, TextMessageType::Regular,
                                        TextMarkupType::TextPlain, QString(), QByteArray()),
         {{kMember, kGranted}, {kWriter, kDenied}, {kOutsider, notMemberText(kOutsider, kTeam)}}},
        {"198 an issue in a discussion",
         make<CreateTextMessageRequest>(1, kTeam, kByMember, TextMessageType::Issue,
                                        TextMarkupType::TextPlain, QStringLiteral("bug"),
                                        QByteArray()),
         {{kMember, deniedWith(QStringLiteral("Creating issues in discussion is forbidden."))}}},
        {"200 same type",
         make<UpdateTextMessageRequest>(1, kReplyByMember, TextMessageType::Regular,
                                        TextMarkupType::TextPlain, QStringLiteral("edit"),
                                        QByteArray()),
         {{kMember, kGranted}, {kLimited, kNotMessageOwner}}},
        {"200 another type",
         make<UpdateTextMessageRequest>(1, kReplyByMember, TextMessageType::Issue,
                                        TextMarkupType::TextPlain, QStringLiteral("edit"),
                                        QByteArray()),
         {{kMember, deniedWith(QStringLiteral("Creating issues in discussion is forbidden."))}}},
        {"200 on a missing message",
         make<UpdateTextMessageRequest>(1, kMissing, TextMessageType::Regular,
                                        TextMarkupType::TextPlain, QStringLiteral("edit"),
                                        QByteArray()),
         {{kMember, kMissingMessage}}},

        // Attachments judge the message they will be put on. A message one
        // is still writing (one's own, without text or just written) takes
        // files by the right to send them; any other takes them as an edit.
        {"112 on one's own message just written",
         make<CreateAttachmentRequest>(1, kAdded, kTeam, QStringLiteral("a.txt"), 5),
         {{kLimited, kGranted}},
         [](CheckerWorld &world) {
             // Two seconds old still counts as just written. Limited may send files into the main
             // thread but may not add them to his finished messages, so the grant shows that the
             // sending right was asked. The age is kept well below the 20 seconds of the later
             // row, which leaves room for a slow run.
             world.insertTextMessage(kAdded, kLimited, kTeam, 0, QStringLiteral("text"),
                                     nowUtcMillis() - 2000);
         }},
        {"112 on one's own message without text",
         make<CreateAttachmentRequest>(1, kAdded, kTeam, QStringLiteral("a.txt"), 5),
         {{kLimited, kGranted}},
         [](CheckerWorld &world) {
             // The creation time stays at the old default, so the empty text is the only thing
             // that marks the message as still being written, and it is enough for a grant.
             world.insertTextMessage(kAdded, kLimited, kTeam, 0, QString());
         }},
        {"112 guarded: one's own old message",
         make<CreateAttachmentRequest>(1, kByLimited, kTeam, QStringLiteral("a.txt"), 5),
         {{kLimited, kDenied}}},
        {"112 guarded: one's own message written a while ago",
         make<CreateAttachmentRequest>(1, kAdded, kTeam, QStringLiteral("a.txt"), 5),
         {{kLimited, kDenied}},
         [](CheckerWorld &world) {
             // Has a text and is 20 seconds old, so neither condition for an unfinished message
             // holds. The file counts as an edit, which limited may not make. With the row at two
             // seconds this brackets the time limit without fixing its exact value.
             world.insertTextMessage(kAdded, kLimited, kTeam, 0, QStringLiteral("text"),
                                     nowUtcMillis() - 20000);
         }},
        {"112 guarded: someone else's message",
         make<CreateAttachmentRequest>(1, kByMod, kTeam, QStringLiteral("a.txt"), 5),
         {{kMember, kNotMessageOwner}, {kMod, kGranted}, {kRoot, kGranted}}},
        {"112 guarded: someone else's message just written",
         make<CreateAttachmentRequest>(1, kAdded, kTeam, QStringLiteral("a.txt"), 5),
         {{kMember, kNotMessageOwner}},
         [](CheckerWorld &world) {
             // Without text and created right now, so it would pass as unfinished by both signs,
             // but limited wrote it and member is asking. The denial must name ownership: being
             // unfinished helps the author alone.
             world.insertTextMessage(kAdded, kLimited, kTeam, 0, QString(), nowUtcMillis());
         }},
        {"112 in the thread of the message",
         make<CreateAttachmentRequest>(1, kAdded, kTeam, QStringLiteral("a.txt"), 5),
         {{kLimited, kDenied}},
         [](CheckerWorld &world) {
             // Differs from the granted message without text by its parent alone, which moves it
             // into the discussion of 100. Of the three room rights limited lacks, the one that
             // concerns discussions is writing, so this denial shows that the thread is taken from
             // the target message.
             world.insertTextMessage(kAdded, kLimited, kTeam, kByMember, QString());
         }},
        {"112 guarded: -1 is the sender's own latest message",
         make<CreateAttachmentRequest>(1, -1, kTeam, QStringLiteral("a.txt"), 5),
         {{kLimited, kDenied}, {kMember, kGranted}},
         [](CheckerWorld &world) {
             // Newer than the sender's own messages, so the room's latest.
             world.insertTextMessage(kAddedLater, kMod, kTeam, 0, QString(), nowUtcMillis());
         }},
        {"112 guarded: -1 where the sender never wrote",
         make<CreateAttachmentRequest>(1, -1, kPair, QStringLiteral("a.txt"), 5),
         {{kMember, deniedWith(QStringLiteral("TextMessage not found by textMessageId=-1."))}}},
        {"112 on a missing message",
         make<CreateAttachmentRequest>(1, kMissing, kTeam, QStringLiteral("a.txt"), 5),
         {{kMember, kMissingMessage}}},

        // Session lists: one's own, or anyone's for an administrator.
        {"286",
         make<UserSessionInfosRequest>(1, kMember),
         {{kMember, kGranted}, {kMod, kDenied}, {kRoot, kGranted}}},
    };
}

// Every message class there is, as a sample.
std::vector<MessagePtr> everyMessageClass()
{
    // Samples will do here, since the refusal is expected for the type as such and not for any
    // field value.
    std::vector<MessagePtr> messages;
// The registry list applies this macro to each of its entries. The second argument, the error
// response class, is not needed and is dropped. The macro has to be defined before the list is
// expanded, and it is removed afterwards so that the name stays free.
#define QUORIX_SAMPLE_OF(Class, ErrorResponseClass) messages.push_back(sample<Class>());
    QUORIX_MESSAGE_CLASSES(QUORIX_SAMPLE_OF)
#undef QUORIX_SAMPLE_OF
    return messages;
}

// Picks out the checker's own line by how it starts, so other warnings do not disturb the count.
// The denial reason contains the same words but begins with "PermissionManager: ", so a line
// starting with that reason would not be counted.
QStringList unexpectedLines(const LogCapture &log)
{
    QStringList lines;
    for (const QString &line : log.messages(QtWarningMsg)) {
        if (line.startsWith(QLatin1String("Unexpected NetworkMessage:")))
            lines.append(line);
    }
    return lines;
}

TEST(PermissionCheckerTest, EveryTypeByItsRuleAndEveryOtherRefused)
{
    const std::vector<Case> cases = ruledCases();
    // Shared by all rows without a setup and by the second pass. Nothing in this test writes to it
    // after construction, so the order of the rows does not matter.
    CheckerWorld shared;
    // Holds types and not rows, so the many "112" rows count once. It feeds both the total after
    // the loop and the choice of messages in the second pass.
    QSet<NetworkMessageType> ruledTypes;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ruledTypes.insert(c.message->type());
        // Declared inside the loop body so that it outlives the questions of its row, because the
        // engine pointer below is borrowed from it. It is destroyed before the next row starts.
        std::unique_ptr<CheckerWorld> own;
        // An empty std::function tests as false, which is the case for each row that leaves setup
        // out; calling it then would throw.
        if (c.setup) {
            own = std::make_unique<CheckerWorld>();
            c.setup(*own);
        }
        Engine *engine = own ? own->engine() : shared.engine();
        for (const Answer &answer : c.answers) {
            SCOPED_TRACE("sender " + std::to_string(answer.sender));
            // A new capture for each sender keeps the lines of one answer from being counted for
            // the next.
            LogCapture log;
            const Permission permission
                = PermissionChecker(answer.sender, engine).checkPermission(*c.message);
            EXPECT_EQ(permission.toString(), answer.text);
            // A denial by a rule must not be confused with the refusal of an unknown type, so even
            // a denied row may not log that line. Comparing whole lists makes a failure print the
            // offending lines.
            EXPECT_EQ(unexpectedLines(log), QStringList());
        }
    }
    // 38 always granted, 25 for administrators, 57 decided by watchers.
    EXPECT_EQ(ruledTypes.size(), 120);

    // Whatever else a client sends, answers and events included, is refused
    // and logged, even for an administrator.
    int refusedTypes = 0;
    // Root is the sender because he passes the administrator rules. A class that has such a rule
    // but no row in the table would be granted here and so be noticed.
    for (const MessagePtr &message : everyMessageClass()) {
        if (ruledTypes.contains(message->type()))
            continue;
        // The attachment moves have classes but no type-table code: the
        // decoder never makes them from a client's frame.
        if (message->type().toInt16() == 374 || message->type().toInt16() == 375)
            continue;
        SCOPED_TRACE(message->type().name().toStdString());
        ++refusedTypes;
        // Captured per message, because exactly one line is expected for each refusal.
        LogCapture log;
        const Permission permission
            = PermissionChecker(kRoot, shared.engine()).checkPermission(*message);
        EXPECT_FALSE(permission.isGranted());
        // This reads the bare reason, without the "Permission denied: " prefix that toString puts
        // in front of it in the rows above.
        EXPECT_EQ(permission.reason(),
                  QStringLiteral("PermissionManager: Unexpected NetworkMessage: ")
                      + message->toString());
        const QStringList lines = unexpectedLines(log);
        // Fatal on purpose: the next line takes the first element, which does not exist in an
        // empty list.
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().contains(message->type().name())) << lines.first().toStdString();
    }
    // Keeps the loop from passing by skipping everything. It is a lower bound and not an exact
    // number, so new message classes do not break it, unlike the exact count of ruled types above.
    EXPECT_GT(refusedTypes, 100);
}

} // namespace
