/*
 * Runs a table of calls against seven sub-engines and checks which events each call announces,
 * what it logs and which rows it leaves behind. Each Case holds one call with its expected
 * results, and a Context carries values from the call to a later check. runCase plays one case in
 * a run of its own: it registers expectReadable, makes the call, finishes the run and compares.
 * expectReadable reads each announced change back through the engine. The test passes every case
 * to expectStoragesAgree, which runs it by storage kind. Expected rows build on the seeded data.
 */
#include "ContractTableSupport.h"
#include "EngineSeed.h"
#include "EngineTestSupport.h"

#include "AttachmentCreatedEngineEvent.h"
#include "AttachmentDeletedEngineEvent.h"
#include "AttachmentDownloadTaskCreatedEngineEvent.h"
#include "AttachmentDownloadTaskDeletedEngineEvent.h"
#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentDownloadTaskUpdatedEngineEvent.h"
#include "AttachmentEngine.h"
#include "AttachmentUpdatedEngineEvent.h"
#include "AttachmentUploadTaskCreatedEngineEvent.h"
#include "AttachmentUploadTaskDeletedEngineEvent.h"
#include "AttachmentUploadTaskEngine.h"
#include "AttachmentUploadTaskUpdatedEngineEvent.h"
#include "EngineImpl.h"
#include "LocalDataItemCreatedEngineEvent.h"
#include "LocalDataItemDeletedEngineEvent.h"
#include "LocalDataItemEngine.h"
#include "ServerProperty.h"
#include "ServerPropertyChangedEngineEvent.h"
#include "ServerPropertyEngine.h"
#include "UserSessionSnapshotEngine.h"
#include "UserToRoomRelationCreatedEngineEvent.h"
#include "UserToRoomRelationDeletedEngineEvent.h"
#include "UserToRoomRelationEngine.h"
#include "UserToRoomRelationUpdatedEngineEvent.h"

#include <LogCapture.h>

#include <QDateTime>

using namespace engine_test;
using namespace engine_test::seed;

namespace {

// What a case's call may leave for its after-check.
struct Context
{
    EngineFixture &fixture;
    // Borrowed from the fixture. The call and the after-check get the same Context, so both talk
    // to the same engine over the same database.
    engine_impl::EngineImpl *engine;
    // Takes the return value of createNewAttachment. The default initialisers let runCase build a
    // Context from the fixture and the engine alone.
    Attachment newAttachment = {};
    // Takes the result of takeAllUserSessionSnapshots. That call empties the table, so the
    // after-check can see what was handed out only through this list.
    QList<UserSessionSnapshot> takenSnapshots = {};
};

// The cases below fill this struct with designated initialisers, which C++ accepts only in
// declaration order. A field that is moved here has to move in each case that names it together
// with its neighbours.
struct Case
{
    const char *name;
    // Cases capture their values by copy, since the function that built the case has returned by
    // the time this runs. It runs once per storage kind, each time with a new Context.
    std::function<void(Context &)> call;
    // The complete list in the expected order, not a minimum: an empty list says that the call
    // announces nothing.
    QList<ExpectedEvent> events;
    // The one log line the call writes (critical unless logType says
    // otherwise); none when empty.
    QString log = {};
    // The type also decides how strict the check is. A critical line must be the only critical or
    // warning line of the run. For another type no critical or warning line may appear, and the
    // line has to be among the messages of its type, where others may stand beside it.
    QtMsgType logType = QtCriticalMsg;
    // Tables the call may change. Without events and without tables the
    // whole database must stay as it was.
    QStringList changedTables = {};
    // Run once the call is over; an empty query skips the comparison, whatever rows holds.
    QString rowsQuery = {};
    // One string per row with the columns joined by "|", in the order the query gives them, so a
    // query for several rows needs an ORDER BY. With a query set, an empty list is a real
    // expectation: the result has no rows.
    QStringList rows = {};
    std::function<void(Context &)> setUp = {};
    // Runs after all the other checks of the case, so it may call the engine again, even with
    // calls that write.
    std::function<void(Context &)> after = {};
};

// The announced change must be visible through the engine while the event
// is being delivered.
void expectReadable(engine_impl::EngineImpl *engine, const EngineEvent &event)
{
    // Puts the event's text into the message of a failure below. Without it a case with several
    // events, such as the removal of all members of a room, would not show which one was being
    // delivered.
    SCOPED_TRACE(event.toString().toStdString());
    UserToRoomRelationEngine *memberships = engine->userToRoomRelationEngine();
    AttachmentEngine *attachments = engine->attachmentEngine();
    AttachmentUploadTaskEngine *uploads = engine->attachmentUploadTaskEngine();
    AttachmentDownloadTaskEngine *downloads = engine->attachmentDownloadTaskEngine();
    // The type selects the class for the static_cast in each branch. The cast is not checked at
    // run time, so a branch must name exactly the class that reports this type.
    switch (event.type().value()) {
    case EngineEventType::UserToRoomRelationCreated: {
        const auto &e = static_cast<const UserToRoomRelationCreatedEngineEvent &>(event);
        // The event is used for its two ids alone, so only the presence of the row can be checked
        // here. What an update stored in the properties is left to a case's after-check.
        EXPECT_FALSE(
            memberships->findUserToRoomRelationByUserIdAndRoomId(e.m_userId, e.m_roomId).isNull());
        break;
    }
    case EngineEventType::UserToRoomRelationUpdated: {
        const auto &e = static_cast<const UserToRoomRelationUpdatedEngineEvent &>(event);
        EXPECT_FALSE(
            memberships->findUserToRoomRelationByUserIdAndRoomId(e.m_userId, e.m_roomId).isNull());
        break;
    }
    case EngineEventType::UserToRoomRelationDeleted: {
        const auto &e = static_cast<const UserToRoomRelationDeletedEngineEvent &>(event);
        // Looks for this one pair and for no other. When one call removes several memberships, the
        // check therefore holds whether the other rows are already gone or still there.
        EXPECT_TRUE(
            memberships->findUserToRoomRelationByUserIdAndRoomId(e.m_userId, e.m_roomId).isNull());
        break;
    }
    case EngineEventType::AttachmentCreated: {
        const auto &e = static_cast<const AttachmentCreatedEngineEvent &>(event);
        // Compares the whole attachment, not just its id, so an event that carries values other
        // than the stored ones fails here, although the event's text shows no fields.
        EXPECT_EQ(attachments->findAttachmentByAttachmentId(e.m_attachment.attachmentId()),
                  e.m_attachment);
        break;
    }
    case EngineEventType::AttachmentUpdated: {
        const auto &e = static_cast<const AttachmentUpdatedEngineEvent &>(event);
        EXPECT_EQ(attachments->findAttachmentByAttachmentId(e.m_attachment.attachmentId()),
                  e.m_attachment);
        break;
    }
    case EngineEventType::AttachmentDeleted: {
        const auto &e = static_cast<const AttachmentDeletedEngineEvent &>(event);
        // When an attachment moves to another message, a deletion and then a creation are
        // announced for the same id. This check needs the id to be absent while the first of them
        // is delivered, so the new row may not be readable until the deletion has been announced.
        EXPECT_TRUE(attachments->findAttachmentByAttachmentId(e.m_attachmentId).isNull());
        // The tasks go with their attachment without events of their own, so this is the moment at
        // which a listener must already find them gone.
        EXPECT_TRUE(uploads->findAttachmentUploadTaskByAttachmentId(e.m_attachmentId).isNull());
        EXPECT_TRUE(downloads->findAttachmentDownloadTaskByAttachmentId(e.m_attachmentId).isNull());
        break;
    }
    case EngineEventType::AttachmentUploadTaskCreated: {
        const auto &e = static_cast<const AttachmentUploadTaskCreatedEngineEvent &>(event);
        const qint64 id = e.m_attachmentUploadTask.attachmentId();
        EXPECT_EQ(uploads->findAttachmentUploadTaskByAttachmentId(id), e.m_attachmentUploadTask);
        // The event brings the attachment along with the task, and both have to match what the
        // engine returns under the one id they share.
        EXPECT_EQ(attachments->findAttachmentByAttachmentId(id), e.m_attachment);
        break;
    }
    case EngineEventType::AttachmentUploadTaskUpdated: {
        const auto &e = static_cast<const AttachmentUploadTaskUpdatedEngineEvent &>(event);
        EXPECT_EQ(uploads->findAttachmentUploadTaskByAttachmentId(
                      e.m_attachmentUploadTask.attachmentId()),
                  e.m_attachmentUploadTask);
        break;
    }
    case EngineEventType::AttachmentUploadTaskDeleted: {
        const auto &e = static_cast<const AttachmentUploadTaskDeletedEngineEvent &>(event);
        // The event carries the deleted task itself. Only its attachment id is needed, since an
        // attachment has at most one upload task.
        EXPECT_TRUE(uploads
                        ->findAttachmentUploadTaskByAttachmentId(
                            e.m_deletedAttachmentUploadTask.attachmentId())
                        .isNull());
        break;
    }
    case EngineEventType::AttachmentDownloadTaskCreated: {
        const auto &e = static_cast<const AttachmentDownloadTaskCreatedEngineEvent &>(event);
        const qint64 id = e.m_attachmentDownloadTask.attachmentId();
        EXPECT_EQ(downloads->findAttachmentDownloadTaskByAttachmentId(id),
                  e.m_attachmentDownloadTask);
        // As with uploads, the attachment in the event must equal the stored one, so a listener
        // needs no second lookup.
        EXPECT_EQ(attachments->findAttachmentByAttachmentId(id), e.m_attachment);
        break;
    }
    case EngineEventType::AttachmentDownloadTaskUpdated: {
        const auto &e = static_cast<const AttachmentDownloadTaskUpdatedEngineEvent &>(event);
        EXPECT_EQ(downloads->findAttachmentDownloadTaskByAttachmentId(
                      e.m_attachmentDownloadTask.attachmentId()),
                  e.m_attachmentDownloadTask);
        break;
    }
    case EngineEventType::AttachmentDownloadTaskDeleted: {
        const auto &e = static_cast<const AttachmentDownloadTaskDeletedEngineEvent &>(event);
        EXPECT_TRUE(downloads
                        ->findAttachmentDownloadTaskByAttachmentId(
                            e.m_deletedAttachmentDownloadTask.attachmentId())
                        .isNull());
        break;
    }
    case EngineEventType::LocalDataItemCreated: {
        const auto &e = static_cast<const LocalDataItemCreatedEngineEvent &>(event);
        // Items are looked up by data type rather than by id, and contains compares whole items.
        // An item with the right id but other contents would not count as found.
        EXPECT_TRUE(engine->localDataItemEngine()
                        ->selectLocalDataItemsByDataType(e.m_localDataItem.dataType(), -1)
                        .contains(e.m_localDataItem));
        break;
    }
    case EngineEventType::LocalDataItemDeleted: {
        const auto &e = static_cast<const LocalDataItemDeletedEngineEvent &>(event);
        // The event has the full deleted item, which gives both the data type to search and the
        // value that must no longer be in the result.
        EXPECT_FALSE(engine->localDataItemEngine()
                         ->selectLocalDataItemsByDataType(e.m_localDataItem.dataType(), -1)
                         .contains(e.m_localDataItem));
        break;
    }
    case EngineEventType::ServerPropertyChanged: {
        const auto &e = static_cast<const ServerPropertyChangedEngineEvent &>(event);
        ServerPropertyEngine *properties = engine->serverPropertyEngine();
        const ServerProperty &p = e.m_serverProperty;
        // Each setting has its own typed getter, so the property's type picks the getter to ask
        // and the conversion to compare it with. A new setting that gets a case below needs a
        // branch here too.
        switch (p.type().value()) {
        case ServerPropertyType::SmtpServerOptions:
            EXPECT_EQ(properties->smtpServerOptions(), p.toSmtpServerOptions());
            break;
        case ServerPropertyType::PushNotificationOptions:
            EXPECT_EQ(properties->pushNotificationOptions(), p.toPushNotificationOptions());
            break;
        case ServerPropertyType::QuorixServerId:
            EXPECT_EQ(properties->quorixServerId(), p.toQuorixServerId());
            break;
        default:
            // Fails instead of passing silently, so a property type cannot be announced without
            // its stored value being compared.
            ADD_FAILURE() << "no check for " << p.type().name().toStdString();
        }
        break;
    }
    default:
        // An event of another type is a failure in itself. It keeps an engine from announcing
        // something that no branch above has checked.
        ADD_FAILURE() << "these engines never announce " << event.type().name().toStdString();
    }
}

// Plays one case on one storage kind. The order matters: the check is registered before the call,
// the results are read after finish, and the after-check comes last. The EXPECT macros used here
// do not stop the function, so one run can report several differences and still returns its
// outcome for the comparison between storages.
ContractOutcome runCase(const Case &c, StorageKind kind)
{
    // Created anew for each case and storage kind, so no case sees rows, ids or log lines left by
    // another. That is why several cases can each expect 2 as the next local data item id, or
    // build on the same seeded attachment.
    ContractRun run(kind);
    EngineFixture &fixture = run.fixture();
    Context context {fixture, fixture.engine()};
    if (c.setUp) {
        c.setUp(context);
    }
    // Registered directly before the call, so that the events of the call are checked while they
    // are delivered and not only from the recorder afterwards.
    run.watch(expectReadable);

    c.call(context);

    // Ends the run before anything is judged. The references below point into the run, which lives
    // until this function returns.
    run.finish();
    const EventRecorder &recorder = run.recorder();
    const LogCapture &log = run.log();
    const QStringList &before = run.before();
    const QStringList &after = run.after();
    expectAnnounced(recorder, c.events);

    // Critical lines come first and warnings after them. Both count as problems, so a case without
    // an expected line also fails on a mere warning.
    QStringList problems = log.messages(QtCriticalMsg) + log.messages(QtWarningMsg);
    if (c.log.isEmpty()) {
        EXPECT_EQ(problems, QStringList());
    } else if (c.logType == QtCriticalMsg) {
        // Compares the whole list: the expected line has to appear exactly once and with no other
        // critical or warning line. In the list case that refuses one of three attachments, this
        // shows that the other two caused no complaint.
        EXPECT_EQ(problems, QStringList {c.log});
    } else {
        EXPECT_EQ(problems, QStringList());
        // Looks for the line among the messages of its own type only, so the right text logged
        // with another type fails. The full log is added to the failure message, because a missing
        // line alone says little.
        EXPECT_TRUE(log.messages(c.logType).contains(c.log))
            << log.messages().join('\n').toStdString();
    }
    for (const LogCapture::Entry &entry : log.entries()) {
        if (entry.message == c.log) {
            // Engine lines name no source: they go to users' logs as they are.
            EXPECT_TRUE(entry.function.isEmpty()) << entry.function.toStdString();
        }
    }

    // The third argument tells whether the case expects events. A case can announce nothing and
    // still write, as the session snapshot cases do; there the list of tables is what permits the
    // change.
    expectUnchangedOutside(before, after, !c.events.isEmpty(), c.changedTables,
                           "a call that changes nothing wrote");
    if (!c.rowsQuery.isEmpty()) {
        EXPECT_EQ(fixture.rows(c.rowsQuery), c.rows);
    }
    if (c.after) {
        // Comes after the comparisons above, so what it does to the database cannot disturb them.
        // One case takes the snapshots a second time here.
        c.after(context);
    }
    // The outcome by which the storage kinds are compared: event texts, key fields and database
    // contents. Some calls store the current time, which differs from run to run, so clock times
    // are masked; otherwise two correct storages would seem to disagree.
    return {recorder.texts(), recorder.keyFields(), withClockTimesMasked(after)};
}

// Expected values, in the forms the events show them.

QString attachmentKey(qint64 attachmentId, qint64 textMessageId, qint64 roomId)
{
    // For the seeded report this gives "attachmentId=1000, textMessageId=100, roomId=10". The
    // created, updated and task events below reuse it, so their key texts stay in one form.
    return QStringLiteral("attachmentId=%1, textMessageId=%2, roomId=%3")
        .arg(attachmentId)
        .arg(textMessageId)
        .arg(roomId);
}

ExpectedEvent membershipCreated(qint64 userId, qint64 roomId)
{
    // The first text is the event's own rendering, the second its key fields. For Dave in the
    // general room they hold m_userId=4, m_roomId=10 and userId=4, roomId=10.
    return {EngineEventType::UserToRoomRelationCreated,
            QStringLiteral("UserToRoomRelationCreatedEngineEvent[m_userId=%1, m_roomId=%2]")
                .arg(userId)
                .arg(roomId),
            QStringLiteral("userId=%1, roomId=%2").arg(userId).arg(roomId)};
}

ExpectedEvent attachmentCreated(qint64 attachmentId, qint64 textMessageId, qint64 roomId)
{
    // The rendering of this event has empty brackets, so the text cannot tell two attachments
    // apart. The key is what ties the expectation to a certain attachment, message and room.
    return {EngineEventType::AttachmentCreated, QStringLiteral("AttachmentCreatedEngineEvent[]"),
            attachmentKey(attachmentId, textMessageId, roomId)};
}

ExpectedEvent attachmentUpdated(qint64 attachmentId, qint64 textMessageId, qint64 roomId)
{
    // One key serves for both the new and the old attachment, because an update in place keeps all
    // three ids. A change of message or room is not announced as an update but as a deletion
    // followed by a creation.
    const QString key = attachmentKey(attachmentId, textMessageId, roomId);
    return {EngineEventType::AttachmentUpdated, QStringLiteral("AttachmentUpdatedEngineEvent[]"),
            key + QStringLiteral("; old: ") + key};
}

ExpectedEvent attachmentDeleted(qint64 attachmentId, qint64 textMessageId)
{
    // The key has the attachment and its message but no room, unlike that of a created attachment.
    // For a moved attachment the message is the one it had before the move.
    return {
        EngineEventType::AttachmentDeleted, QStringLiteral("AttachmentDeletedEngineEvent[]"),
        QStringLiteral("attachmentId=%1, textMessageId=%2").arg(attachmentId).arg(textMessageId)};
}

ExpectedEvent uploadCreated(const AttachmentUploadTask &task, const Attachment &attachment)
{
    // Both texts go into a single arg call, which fills the two places in one pass. With two
    // chained calls a "%2" inside the first text, for example in a file path, would be taken for a
    // place to fill.
    return {EngineEventType::AttachmentUploadTaskCreated,
            QStringLiteral("AttachmentUploadTaskCreatedEngineEvent[m_attachmentUploadTask=%1, "
                           "m_attachment=%2]")
                .arg(task.toString(), attachment.toString()),
            taskKey(task) + QStringLiteral("; attachment: ")
                + attachmentKey(attachment.attachmentId(), attachment.textMessageId(),
                                attachment.roomId())};
}

ExpectedEvent uploadUpdated(const AttachmentUploadTask &task, const AttachmentUploadTask &old)
{
    // The new task comes first and the old one second, in the text as well as in the key. Swapped
    // arguments would still compile, since both have the same type.
    return {EngineEventType::AttachmentUploadTaskUpdated,
            QStringLiteral("AttachmentUploadTaskUpdatedEngineEvent[m_attachmentUploadTask=%1, "
                           "m_oldAttachmentUploadTask=%2]")
                .arg(task.toString(), old.toString()),
            taskKey(task) + QStringLiteral("; old: ") + taskKey(old)};
}

ExpectedEvent downloadCreated(const AttachmentDownloadTask &task, const Attachment &attachment)
{
    // Built like the upload variant: the task's key, then the key of the attachment that the event
    // carries along.
    return {EngineEventType::AttachmentDownloadTaskCreated,
            QStringLiteral("AttachmentDownloadTaskCreatedEngineEvent[m_attachmentDownloadTask=%1, "
                           "m_attachment=%2]")
                .arg(task.toString(), attachment.toString()),
            taskKey(task) + QStringLiteral("; attachment: ")
                + attachmentKey(attachment.attachmentId(), attachment.textMessageId(),
                                attachment.roomId())};
}

ExpectedEvent downloadUpdated(const AttachmentDownloadTask &task, const AttachmentDownloadTask &old)
{
    // New task first, old task second, as with uploads; both parameters have the same type, so the
    // compiler will not notice a swap.
    return {EngineEventType::AttachmentDownloadTaskUpdated,
            QStringLiteral("AttachmentDownloadTaskUpdatedEngineEvent[m_attachmentDownloadTask=%1, "
                           "m_oldAttachmentDownloadTask=%2]")
                .arg(task.toString(), old.toString()),
            taskKey(task) + QStringLiteral("; old: ") + taskKey(old)};
}

LocalDataItem readItem(qint64 localDataItemId, qint64 firstTextMessageId, int count,
                       qint64 readUtcMillis)
{
    // Maps each message id to the time it was read. readItem(3, 101, 100, 9000) fills in the ids
    // 101 to 200, each with 9000, for the item with id 3.
    QMap<qint64, qint64> readUtcMillisByTextMessageId;
    for (int i = 0; i < count; ++i) {
        readUtcMillisByTextMessageId.insert(firstTextMessageId + i, readUtcMillis);
    }
    // The item starts without a type or data, and the next call loads the map into it. The
    // expected contents thus come from LocalDataItem's own conversion and need not be spelled out
    // as bytes in the cases.
    LocalDataItem item(localDataItemId, LocalDataItemDataType::Undefined, QByteArray());
    item.fromTextMessagesReadTimestamps(readUtcMillisByTextMessageId);
    return item;
}

ExpectedEvent localDataItemCreated(const LocalDataItem &item)
{
    // The item's full text is part of the event's text, so an item with the right id but other
    // message ids or times does not match.
    return {
        EngineEventType::LocalDataItemCreated,
        QStringLiteral("LocalDataItemCreatedEngineEvent[m_localDataItem=%1]").arg(item.toString()),
        QStringLiteral("localDataItemId=%1, dataType=TextMessagesReadTimestamps")
            .arg(item.localDataItemId())};
}

ExpectedEvent serverPropertyChanged(const ServerProperty &property, const ServerProperty &old)
{
    // For a setting that had no value before, old is a default ServerProperty, and the oldType in
    // the key is the name of that property's type.
    return {EngineEventType::ServerPropertyChanged,
            QStringLiteral(
                "ServerPropertyChangedEngineEvent[m_serverProperty=%1, m_oldServerProperty=%2]")
                .arg(property.toString(), old.toString()),
            QStringLiteral("type=%1, oldType=%2").arg(property.type().name(), old.type().name())};
}

Attachment withIds(const Attachment &a, qint64 textMessageId, qint64 roomId)
{
    // Copies all fields but the message and the room. The attachment id stays, which makes the
    // result a move of an existing attachment when it is passed to updateAttachment.
    return Attachment(a.attachmentId(), textMessageId, roomId, a.attachmentState(), a.fileName(),
                      a.fileSize(), a.fileChecksum(), a.properties(), a.createdUtcMillis(),
                      a.lastModifiedUtcMillis());
}

Attachment renamed(const Attachment &a, const QString &fileName)
{
    // Changes the file name alone, so the ids stay the same and updateAttachment treats the result
    // as an update in place.
    return Attachment(a.attachmentId(), a.textMessageId(), a.roomId(), a.attachmentState(),
                      fileName, a.fileSize(), a.fileChecksum(), a.properties(),
                      a.createdUtcMillis(), a.lastModifiedUtcMillis());
}

Attachment newAttachment(qint64 attachmentId, qint64 textMessageId, qint64 roomId)
{
    // Apart from the ids the values are fixed, with the change time one above the creation time so
    // that a mix-up of the two shows. In the rows of kAttachments the Initial state appears as 1,
    // as in "1002|101|10|1|new.bin".
    return Attachment(attachmentId, textMessageId, roomId, AttachmentState::Initial,
                      QStringLiteral("new.bin"), 11, QByteArray(), AttachmentProperties(), 8000,
                      8001);
}

// Each of these queries sorts its rows, because without ORDER BY SQL promises no order and the
// expected lists are compared position by position.
const QString kMemberships = QStringLiteral(
    "SELECT USER_ID, ROOM_ID FROM USER_TO_ROOM_RELATION ORDER BY USER_ID, ROOM_ID");
// Leaves out size, checksum and times. A change to one of these does not show in the rows and has
// to be checked elsewhere, as the state change case does for the times.
const QString kAttachments = QStringLiteral(
    "SELECT ATTACHMENT_ID, TEXT_MESSAGE_ID, ROOM_ID, ATTACHMENT_STATE, FILE_NAME FROM ATTACHMENT "
    "ORDER BY ATTACHMENT_ID");
const QString kUploads
    = QStringLiteral("SELECT ATTACHMENT_ID, FILE_PATH_NAME, STATE FROM ATTACHMENT_UPLOAD_TASK "
                     "ORDER BY ATTACHMENT_ID");
const QString kDownloads
    = QStringLiteral("SELECT ATTACHMENT_ID, FILE_PATH_NAME, STATE FROM ATTACHMENT_DOWNLOAD_TASK "
                     "ORDER BY ATTACHMENT_ID");
const QString kLocalItems = QStringLiteral(
    "SELECT LOCAL_DATA_ITEM_ID, DATA_TYPE FROM LOCAL_DATA_ITEM ORDER BY LOCAL_DATA_ITEM_ID");
// Sorted by access time rather than by session id, so the expected rows can be listed by the times
// given in the cases without regard to how the ids compare.
const QString kSnapshots
    = QStringLiteral("SELECT USER_SESSION_ID, USER_ID, LAST_ACCESSED_BY_CLIENT_UTC_MILLIS FROM "
                     "USER_SESSION_SNAPSHOT ORDER BY LAST_ACCESSED_BY_CLIENT_UTC_MILLIS");

QString sessionRow(const char *name, qint64 userId, qint64 lastAccessUtcMillis)
{
    // The session id is raw bytes and is written as hex, followed by user and access time, to
    // match one row of kSnapshots.
    return QStringLiteral("%1|%2|%3")
        .arg(QString::fromLatin1(sessionId(name).toHex()))
        .arg(userId)
        .arg(lastAccessUtcMillis);
}

QList<Case> membershipCases()
{
    return {
        {.name = "a membership is created",
         .call =
             [](Context &c) {
                 // Dave is in no room at the start, so the row "4|10" is the only addition. The
                 // rows of the other members are listed as well to show that they are still there.
                 c.engine->userToRoomRelationEngine()->createUserToRoomRelation(
                     UserToRoomRelation(kDave, kGeneral, UserToRoomRelationProperties()));
             },
         .events = {membershipCreated(kDave, kGeneral)},
         .changedTables = {"USER_TO_ROOM_RELATION"},
         .rowsQuery = kMemberships,
         .rows = {"1|10", "1|20", "2|10", "2|20", "3|10", "4|10"}},
        {.name = "an existing membership is not created again",
         .call =
             [](Context &c) {
                 UserToRoomRelationProperties properties;
                 // Makes the refused membership differ from the stored one. If the call overwrote
                 // the existing row instead of refusing, the database would change, and this case
                 // permits no change in any table.
                 properties.setIsPinned(true);
                 c.engine->userToRoomRelationEngine()->createUserToRoomRelation(
                     UserToRoomRelation(kBob, kGeneral, properties));
             },
         .events = {},
         .log = "UserToRoomRelation already exists"},
        {.name = "a membership of a missing user is refused before the write",
         .call =
             [](Context &c) {
                 // The expected line has quotes inside its text because QDebug puts them around a
                 // QString it streams. Lines without them, such as the one for an existing
                 // membership, are expected in plain form.
                 c.engine->userToRoomRelationEngine()->createUserToRoomRelation(
                     UserToRoomRelation(kMissing, kGeneral, UserToRoomRelationProperties()));
             },
         .events = {},
         .log = "\"User not found by userId=999.\""},
        {.name = "a membership in a missing room is refused before the write",
         .call =
             [](Context &c) {
                 // The user exists here and only the room is missing, so this case reaches the
                 // room check that the one above cannot reach.
                 c.engine->userToRoomRelationEngine()->createUserToRoomRelation(
                     UserToRoomRelation(kDave, kMissing, UserToRoomRelationProperties()));
             },
         .events = {},
         .log = "\"Room not found by roomId=999.\""},
        {.name = "a membership is updated",
         .call =
             [](Context &c) {
                 UserToRoomRelationProperties properties;
                 // Neither flag appears in the event, which shows only the two ids. The
                 // after-check therefore reads the membership back and also asks for the room's
                 // moderators, where Bob now stands beside Alice.
                 properties.setIsModerator(true);
                 properties.setIsNotificationsMuted(true);
                 c.engine->userToRoomRelationEngine()->updateUserToRoomRelation(
                     UserToRoomRelation(kBob, kGeneral, properties));
             },
         .events = {{EngineEventType::UserToRoomRelationUpdated,
                     "UserToRoomRelationUpdatedEngineEvent[m_userId=2, m_roomId=10]",
                     "userId=2, roomId=10"}},
         .changedTables = {"USER_TO_ROOM_RELATION"},
         .after =
             [](Context &c) {
                 // Read through the engine and not by SQL, so the check covers what callers get
                 // back, including the conversion of the stored properties.
                 const UserToRoomRelation stored
                     = c.engine->userToRoomRelationEngine()
                           ->findUserToRoomRelationByUserIdAndRoomId(kBob, kGeneral);
                 EXPECT_TRUE(stored.properties().isModerator());
                 EXPECT_TRUE(stored.properties().isNotificationsMuted());
                 EXPECT_EQ(c.engine->userToRoomRelationEngine()->moderatorUserIdsByRoomId(kGeneral),
                           (QList<qint64> {kAlice, kBob}));
             }},
        {.name = "an unchanged membership update is announced too",
         .call =
             [](Context &c) {
                 // An update with equal values still goes through and is announced. The engine
                 // makes no comparison here, unlike setAttachmentState and the server property
                 // setters, which do nothing when the value is the one already stored.
                 c.engine->userToRoomRelationEngine()->updateUserToRoomRelation(
                     UserToRoomRelation(kBob, kPair, UserToRoomRelationProperties()));
             },
         .events = {{EngineEventType::UserToRoomRelationUpdated,
                     "UserToRoomRelationUpdatedEngineEvent[m_userId=2, m_roomId=20]",
                     "userId=2, roomId=20"}},
         .changedTables = {"USER_TO_ROOM_RELATION"}},
        {.name = "a missing membership is not updated",
         .call =
             [](Context &c) {
                 // Dave exists and so does the room, but not the membership. An update must not
                 // turn into a creation, so no table may change.
                 c.engine->userToRoomRelationEngine()->updateUserToRoomRelation(
                     UserToRoomRelation(kDave, kGeneral, UserToRoomRelationProperties()));
             },
         .events = {},
         .log = "\"UserToRoomRelation not found by userId=4 and roomId=10.\""},
        {.name = "a member leaves: everyone who shared a room with him hears of it",
         .call =
             [](Context &c) {
                 // The event's user set is {1, 2, 3}: Alice and Bob, who remain in the room, and
                 // Carol herself. It has to include the one who leaves, although her row is
                 // already gone when the event is delivered.
                 c.engine->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(
                     kCarol, kGeneral);
             },
         .events = {membershipDeleted(kCarol, kGeneral, "{1, 2, 3}")},
         .changedTables = {"USER_TO_ROOM_RELATION"},
         .rowsQuery = kMemberships,
         .rows = {"1|10", "1|20", "2|10", "2|20"}},
        {.name = "a missing membership is not deleted",
         .call =
             [](Context &c) {
                 // Carol belongs to the general room only. Her membership there must survive the
                 // attempt to remove her from the other room, since no table may change.
                 c.engine->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(
                     kCarol, kPair);
             },
         .events = {},
         .log = "\"UserToRoomRelation not found by userId=3 and roomId=20.\""},
        {.name = "all memberships of a user go, each event with the same users",
         .call =
             [](Context &c) {
                 // Alice leaves room 10, which has the users 1, 2 and 3, and room 20, which has 1
                 // and 2. Both events carry {1, 2, 3}, the users of all her rooms together; a set
                 // worked out per room would give {1, 2} for the second.
                 c.engine->userToRoomRelationEngine()->deleteAllUserToRoomRelationsByUserId(kAlice);
             },
         .events = {membershipDeleted(kAlice, kGeneral, "{1, 2, 3}"),
                    membershipDeleted(kAlice, kPair, "{1, 2, 3}")},
         .changedTables = {"USER_TO_ROOM_RELATION"},
         .rowsQuery = kMemberships,
         .rows = {"2|10", "2|20", "3|10"}},
        {.name = "a user in no room loses nothing and nobody hears",
         .call =
             [](Context &c) {
                 // Nothing to delete is not an error here: no line is expected. Deleting a single
                 // missing membership, by contrast, is logged as critical.
                 c.engine->userToRoomRelationEngine()->deleteAllUserToRoomRelationsByUserId(kDave);
             },
         .events = {}},
        {.name = "all memberships of a room go, each event with all former members",
         .call =
             [](Context &c) {
                 // Each event names the full former membership, not the members still left at that
                 // point. A set that shrank with each deletion would give {2, 3} for the second
                 // event and {3} for the third.
                 c.engine->userToRoomRelationEngine()->deleteAllUserToRoomRelationsByRoomId(
                     kGeneral);
             },
         .events = {membershipDeleted(kAlice, kGeneral, "{1, 2, 3}"),
                    membershipDeleted(kBob, kGeneral, "{1, 2, 3}"),
                    membershipDeleted(kCarol, kGeneral, "{1, 2, 3}")},
         .changedTables = {"USER_TO_ROOM_RELATION"},
         .rowsQuery = kMemberships,
         .rows = {"1|20", "2|20"}},
    };
}

QList<Case> attachmentCases()
{
    return {
        {.name = "an attachment is created",
         .call =
             [](Context &c) {
                 // Message 101 belongs to room 10, so ids and room agree. The new row appears
                 // between 1001 and 2000 because the query sorts by attachment id.
                 c.engine->attachmentEngine()->createAttachment(
                     newAttachment(1002, kGeneralByBob, kGeneral));
             },
         .events = {attachmentCreated(1002, kGeneralByBob, kGeneral)},
         .changedTables = {"ATTACHMENT"},
         .rowsQuery = kAttachments,
         .rows = {"1000|100|10|15|report.pdf", "1001|100|10|8|draft.txt", "1002|101|10|1|new.bin",
                  "2000|200|20|15|photo.jpg"}},
        {.name = "an existing attachment is not created again",
         .call =
             [](Context &c) {
                 // The other file name would show up in the database if the call replaced the
                 // stored report instead of refusing.
                 c.engine->attachmentEngine()->createAttachment(
                     renamed(attachment(kReport), "other.pdf"));
             },
         .events = {},
         .log = "Attachment already exists with attachmentId= 1000"},
        {.name = "an attachment of a missing message is refused",
         .call =
             [](Context &c) {
                 c.engine->attachmentEngine()->createAttachment(
                     newAttachment(1002, kMissing, kGeneral));
             },
         .events = {},
         .log = "TextMessage not found by textMessageId= 999"},
        {.name = "an attachment in another room than its message is refused",
         .call =
             [](Context &c) {
                 // Message 101 is in room 10 while the attachment claims room 20. Message and room
                 // both exist, so the refusal rests on the comparison of the two alone.
                 c.engine->attachmentEngine()->createAttachment(
                     newAttachment(1002, kGeneralByBob, kPair));
             },
         .events = {},
         .log = "Attachment roomId= 20 differs from roomId= 10 of TextMessage textMessageId= 101"},
        {.name = "a new attachment takes a fresh id and its message's room",
         .call =
             [](Context &c) {
                 // Only message, name and size are given; the rest is filled in by the engine.
                 // Message 200 lies in room 20, so the row gets room 20. The id 1 comes from the
                 // counter, which is why ID_COUNTER may change. In the expected row, quote() shows
                 // a missing checksum as NULL rather than as an empty text, and the last 1 says
                 // that both times are equal.
                 c.newAttachment = c.engine->attachmentEngine()->createNewAttachment(
                     kPairByAlice, "scan.png", 42);
             },
         .events = {attachmentCreated(1, kPairByAlice, kPair)},
         .changedTables = {"ATTACHMENT", "ID_COUNTER"},
         .rowsQuery = "SELECT ATTACHMENT_ID, TEXT_MESSAGE_ID, ROOM_ID, ATTACHMENT_STATE, "
                      "FILE_NAME, FILE_SIZE, quote(FILE_CHECKSUM), "
                      "CREATED_UTC_MILLIS = LAST_MODIFIED_UTC_MILLIS FROM "
                      "ATTACHMENT WHERE ATTACHMENT_ID = 1",
         .rows = {"1|200|20|1|scan.png|42|NULL|1"},
         .after =
             [](Context &c) {
                 // Taken after the call, so the stored time cannot be later. The lower bound of
                 // 60000 ms leaves room for a slow run and still rejects a time that was never
                 // set.
                 const qint64 now = QDateTime::currentMSecsSinceEpoch();
                 EXPECT_FALSE(c.newAttachment.isNull());
                 EXPECT_EQ(c.newAttachment.attachmentState(), AttachmentState::Initial);
                 EXPECT_FALSE(c.newAttachment.properties().hasThumbnail());
                 // Created now, like its last change.
                 EXPECT_EQ(c.newAttachment.createdUtcMillis(),
                           c.newAttachment.lastModifiedUtcMillis());
                 EXPECT_LE(c.newAttachment.lastModifiedUtcMillis(), now);
                 EXPECT_GT(c.newAttachment.lastModifiedUtcMillis(), now - 60000);
                 // The returned attachment must equal the stored one in full, so a caller can go
                 // on working with it without loading it again.
                 EXPECT_EQ(c.engine->attachmentEngine()->findAttachmentByAttachmentId(1),
                           c.newAttachment);
             }},
        {.name = "no new attachment for a missing message, and no id is drawn",
         .call =
             [](Context &c) {
                 // ID_COUNTER is not among the tables that may change, so the message has to be
                 // looked up before an id is drawn. In the other order the refused call would use
                 // up an id and fail here.
                 c.newAttachment
                     = c.engine->attachmentEngine()->createNewAttachment(kMissing, "scan.png", 42);
             },
         .events = {},
         .log = "TextMessage not found by textMessageId= 999",
         .after = [](Context &c) { EXPECT_TRUE(c.newAttachment.isNull()); }},
        {.name = "an attachment is updated in place",
         .call =
             [](Context &c) {
                 // The row has to be changed where it is. Replacing it by a deletion and an
                 // insertion would take the report's upload and download tasks with it, and those
                 // tables are not listed as changed.
                 c.engine->attachmentEngine()->updateAttachment(
                     renamed(attachment(kReport), "final.pdf"));
             },
         .events = {{EngineEventType::AttachmentUpdated, "AttachmentUpdatedEngineEvent[]",
                     attachmentKey(kReport, kGeneralByAlice, kGeneral)
                         + "; old: " + attachmentKey(kReport, kGeneralByAlice, kGeneral)}},
         .changedTables = {"ATTACHMENT"},
         .rowsQuery = kAttachments,
         .rows
         = {"1000|100|10|15|final.pdf", "1001|100|10|8|draft.txt", "2000|200|20|15|photo.jpg"},
         .after =
             [](Context &c) {
                 // The tasks stay with an attachment updated in place.
                 EXPECT_FALSE(c.engine->attachmentUploadTaskEngine()
                                  ->findAttachmentUploadTaskByAttachmentId(kReport)
                                  .isNull());
             }},
        {.name = "a missing attachment is not updated",
         .call =
             [](Context &c) {
                 c.engine->attachmentEngine()->updateAttachment(newAttachment(5555, 100, 10));
             },
         .events = {},
         .log = "Attachment not found by attachmentId= 5555"},
        {.name = "an attachment moved to another message is deleted and created anew",
         .call =
             [](Context &c) {
                 // The message changes from 100 to 101 within room 10, which is enough for a
                 // deletion and a new creation. The draft's download task goes with the old
                 // attachment and is not restored, so only the report's task remains. The draft
                 // has no upload task, hence that table must not change.
                 c.engine->attachmentEngine()->updateAttachment(
                     withIds(attachment(kDraft), kGeneralByBob, kGeneral));
             },
         .events = {attachmentDeleted(kDraft, kGeneralByAlice),
                    attachmentCreated(kDraft, kGeneralByBob, kGeneral)},
         .changedTables = {"ATTACHMENT", "ATTACHMENT_DOWNLOAD_TASK"},
         .rowsQuery = kDownloads,
         .rows = {"1000|/downloads/1000|3"}},
        {.name = "an attachment moved into another room goes with its message",
         .call =
             [](Context &c) {
                 // Both ids change together, and message 200 does lie in room 20, so the move is
                 // accepted. The report has an upload and a download task, so all three tables
                 // change, while its id, state and file name are kept.
                 c.engine->attachmentEngine()->updateAttachment(
                     withIds(attachment(kReport), kPairByAlice, kPair));
             },
         .events = {attachmentDeleted(kReport, kGeneralByAlice),
                    attachmentCreated(kReport, kPairByAlice, kPair)},
         .changedTables = {"ATTACHMENT", "ATTACHMENT_UPLOAD_TASK", "ATTACHMENT_DOWNLOAD_TASK"},
         .rowsQuery = kAttachments,
         .rows
         = {"1000|200|20|15|report.pdf", "1001|100|10|8|draft.txt", "2000|200|20|15|photo.jpg"}},
        {.name = "a move to a missing message loses nothing",
         .call =
             [](Context &c) {
                 // The target has to be checked before the old attachment is deleted. If the check
                 // came only with the creation, the report and its tasks would be lost by the time
                 // the move is refused.
                 c.engine->attachmentEngine()->updateAttachment(
                     withIds(attachment(kReport), kMissing, kGeneral));
             },
         .events = {},
         .log = "TextMessage not found by textMessageId= 999"},
        {.name = "a move that splits message and room loses nothing",
         .call =
             [](Context &c) {
                 // Message 200 lies in room 20, but the attachment still says room 10. Both checks
                 // of a new attachment apply to a move as well, and here too they must come before
                 // the deletion.
                 c.engine->attachmentEngine()->updateAttachment(
                     withIds(attachment(kReport), kPairByAlice, kGeneral));
             },
         .events = {},
         .log = "Attachment roomId= 10 differs from roomId= 20 of TextMessage textMessageId= 200"},
        {.name = "a state change is an update with a new time",
         .call =
             [](Context &c) {
                 // The draft goes from state 8 to 12 in the stored row. The event is an ordinary
                 // update with the same key for the old and the new attachment.
                 c.engine->attachmentEngine()->setAttachmentState(
                     kDraft, AttachmentState::ChecksumVerificationOnServerSideInProgress);
             },
         .events = {attachmentUpdated(kDraft, kGeneralByAlice, kGeneral)},
         .changedTables = {"ATTACHMENT"},
         .rowsQuery = kAttachments,
         .rows
         = {"1000|100|10|15|report.pdf", "1001|100|10|12|draft.txt", "2000|200|20|15|photo.jpg"},
         .after =
             [](Context &c) {
                 const Attachment stored
                     = c.engine->attachmentEngine()->findAttachmentByAttachmentId(kDraft);
                 // Only the change time may move. The creation time is compared with the seeded
                 // attachment, since the query of this case shows no times.
                 EXPECT_EQ(stored.createdUtcMillis(), attachment(kDraft).createdUtcMillis());
                 EXPECT_GT(stored.lastModifiedUtcMillis(),
                           QDateTime::currentMSecsSinceEpoch() - 60000);
             }},
        {.name = "setting the state it has does nothing",
         .call =
             [](Context &c) {
                 // This is the state the draft already has. The call leaves the change time alone
                 // as well: no table may change, so even a new time on the same state would fail.
                 c.engine->attachmentEngine()->setAttachmentState(
                     kDraft, AttachmentState::UploadFromClientToServerInProgress);
             },
         .events = {},
         .log = "Nothing to do",
         .logType = QtDebugMsg},
        {.name = "the state of a missing attachment is not set",
         .call =
             [](Context &c) {
                 c.engine->attachmentEngine()->setAttachmentState(5555, AttachmentState::Initial);
             },
         .events = {},
         .log = "Attachment not found by attachmentId= 5555"},
        {.name = "a list creates and updates each element in order, refusing one",
         .call =
             [](Context &c) {
                 // Three elements with different fates: the draft exists and is updated, 1005
                 // belongs to a missing message and is refused, and 1003 is new. The refusal in
                 // the middle must neither stop the third nor undo the first.
                 c.engine->attachmentEngine()->createOrUpdateAttachments(
                     QList<Attachment> {renamed(attachment(kDraft), "draft-2.txt"),
                                        newAttachment(1005, kMissing, kGeneral),
                                        newAttachment(1003, kGeneralByBob, kGeneral)});
             },
         .events = {attachmentUpdated(kDraft, kGeneralByAlice, kGeneral),
                    attachmentCreated(1003, kGeneralByBob, kGeneral)},
         .log = "TextMessage not found by textMessageId= 999",
         .changedTables = {"ATTACHMENT"},
         .rowsQuery = kAttachments,
         .rows = {"1000|100|10|15|report.pdf", "1001|100|10|8|draft-2.txt", "1003|101|10|1|new.bin",
                  "2000|200|20|15|photo.jpg"}},
        {.name = "deleting an attachment takes its tasks without task events",
         .call = [](Context &c) { c.engine->attachmentEngine()->deleteAttachment(kReport); },
         .events = {attachmentDeleted(kReport, kGeneralByAlice)},
         .changedTables = {"ATTACHMENT", "ATTACHMENT_UPLOAD_TASK", "ATTACHMENT_DOWNLOAD_TASK"},
         .rowsQuery = kDownloads,
         .rows = {"1001|/downloads/1001|1"},
         .after =
             [](Context &c) {
                 // The query of the case covers the downloads, so uploads and attachments are
                 // checked here. The report had the only upload task, and the two other
                 // attachments remain.
                 EXPECT_EQ(c.fixture.rows(kUploads), QStringList());
                 EXPECT_EQ(c.fixture.rows(kAttachments).size(), 2);
             }},
        {.name = "a missing attachment is not deleted",
         .call = [](Context &c) { c.engine->attachmentEngine()->deleteAttachment(5555); },
         .events = {},
         .log = "Attachment not found by attachmentId= 5555"},
        {.name = "deleting a range of a room's attachments leaves other rooms alone",
         .call =
             [](Context &c) {
                 // The photo has id 2000, a value the range names, but it lies in room 20 and has
                 // to stay. The two attachments of room 10 go in the order of their ids, the
                 // report first.
                 c.engine->attachmentEngine()->deleteAttachmentsByRoomIdAndAttachmentIdRange(
                     kGeneral, EntityIdRange(1000, 2000));
             },
         .events = {attachmentDeleted(kReport, kGeneralByAlice),
                    attachmentDeleted(kDraft, kGeneralByAlice)},
         .changedTables = {"ATTACHMENT", "ATTACHMENT_UPLOAD_TASK", "ATTACHMENT_DOWNLOAD_TASK"},
         .rowsQuery = kAttachments,
         .rows = {"2000|200|20|15|photo.jpg"}},
    };
}

QList<Case> uploadTaskCases()
{
    // Declared outside the cases because several of them use it, as a new task and as a missing
    // one. The lambdas capture it with [=]; a reference would dangle, as the cases outlive this
    // function.
    const AttachmentUploadTask draftUpload(kDraft, "/uploads/1001",
                                           AttachmentUploadTaskState::Active);
    // Differs from the stored upload in both path and state. The refused creation would thus show
    // if it overwrote the task, and the update has two columns to change.
    const AttachmentUploadTask pausedReport(kReport, "/uploads/1000-b",
                                            AttachmentUploadTaskState::Paused);
    return {
        {.name = "an upload task is created with its attachment",
         .call =
             [=](Context &c) {
                 // The draft has no upload task yet, only a download task. The event must also
                 // carry the draft itself, so the attachment is loaded together with the creation.
                 c.engine->attachmentUploadTaskEngine()->createAttachmentUploadTask(draftUpload);
             },
         .events = {uploadCreated(draftUpload, attachment(kDraft))},
         .changedTables = {"ATTACHMENT_UPLOAD_TASK"},
         .rowsQuery = kUploads,
         .rows = {"1000|/uploads/1000|1", "1001|/uploads/1001|1"}},
        {.name = "an upload task of a missing attachment is refused",
         .call =
             [](Context &c) {
                 c.engine->attachmentUploadTaskEngine()->createAttachmentUploadTask(
                     AttachmentUploadTask(5555, "/x", AttachmentUploadTaskState::Active));
             },
         .events = {},
         .log = "Attachment not found by attachmentId= 5555"},
        {.name = "a second upload task of an attachment is refused",
         .call =
             [=](Context &c) {
                 // An attachment has at most one upload task, and creating a second does not
                 // replace the first. The expected line ends with the text of the attachment, not
                 // of the task.
                 c.engine->attachmentUploadTaskEngine()->createAttachmentUploadTask(pausedReport);
             },
         .events = {},
         .log = "AttachmentUploadTask is already created for this attachment: \""
             + attachment(kReport).toString() + "\""},
        {.name = "an upload task is updated",
         .call =
             [=](Context &c) {
                 // The same task that is refused as a creation is accepted as an update. The event
                 // shows the seeded task as the old one, so the stored task must be read before it
                 // is overwritten.
                 c.engine->attachmentUploadTaskEngine()->updateAttachmentUploadTask(pausedReport);
             },
         .events = {uploadUpdated(pausedReport, uploadTask())},
         .changedTables = {"ATTACHMENT_UPLOAD_TASK"},
         .rowsQuery = kUploads,
         .rows = {"1000|/uploads/1000-b|2"}},
        {.name = "a missing upload task is not updated",
         .call =
             [=](Context &c) {
                 // The draft itself exists; what is missing is its task. The message therefore
                 // speaks of the task, not of the attachment.
                 c.engine->attachmentUploadTaskEngine()->updateAttachmentUploadTask(draftUpload);
             },
         .events = {},
         .log = "AttachmentUploadTask not found by attachmentId= 1001"},
        {.name = "an upload task is deleted",
         .call =
             [](Context &c) {
                 c.engine->attachmentUploadTaskEngine()->deleteAttachmentUploadTaskByAttachmentId(
                     kReport);
             },
         .events = {uploadDeleted(uploadTask())},
         .changedTables = {"ATTACHMENT_UPLOAD_TASK"},
         .rowsQuery = kUploads,
         .rows = {}},
        {.name = "a missing upload task is not deleted",
         .call =
             [](Context &c) {
                 c.engine->attachmentUploadTaskEngine()->deleteAttachmentUploadTaskByAttachmentId(
                     kDraft);
             },
         .events = {},
         .log = "AttachmentUploadTask not found by attachmentId= 1001"},
        {.name = "upload tasks of a list of ids go, the others are passed over",
         .call =
             [](Context &c) {
                 // Of the three ids only the report has an upload task. The draft without one and
                 // the unknown 5555 are skipped without a line in the log, whereas the single
                 // deletion reports a missing task as critical.
                 c.engine->attachmentUploadTaskEngine()->deleteAttachmentUploadTasksByAttachmentIds(
                     {kDraft, 5555, kReport});
             },
         .events = {uploadDeleted(uploadTask())},
         .changedTables = {"ATTACHMENT_UPLOAD_TASK"},
         .rowsQuery = kUploads,
         .rows = {}},
    };
}

QList<Case> downloadTaskCases()
{
    // The photo is the one seeded attachment without a download task, which makes this value fit
    // both for the creation and for the update of a missing task.
    const AttachmentDownloadTask pairDownload(kPairFile, "/downloads/2000",
                                              AttachmentDownloadTaskState::Active);
    // Keeps the path of the stored task and changes only its state, from 1 to 2 in the table.
    const AttachmentDownloadTask pausedDraft(kDraft, "/downloads/1001",
                                             AttachmentDownloadTaskState::Paused);
    return {
        {.name = "a download task is created with its attachment",
         .call =
             [=](Context &c) {
                 c.engine->attachmentDownloadTaskEngine()->createAttachmentDownloadTask(
                     pairDownload);
             },
         .events = {downloadCreated(pairDownload, attachment(kPairFile))},
         .changedTables = {"ATTACHMENT_DOWNLOAD_TASK"},
         .rowsQuery = kDownloads,
         .rows = {"1000|/downloads/1000|3", "1001|/downloads/1001|1", "2000|/downloads/2000|1"}},
        {.name = "a download task of a missing attachment is refused",
         .call =
             [](Context &c) {
                 c.engine->attachmentDownloadTaskEngine()->createAttachmentDownloadTask(
                     AttachmentDownloadTask(5555, "/x", AttachmentDownloadTaskState::Active));
             },
         .events = {},
         .log = "Attachment not found by attachmentId= 5555"},
        {.name = "a second download task of an attachment is refused",
         .call =
             [=](Context &c) {
                 // The draft already has an active download. Had the call replaced it, the paused
                 // state would be in the table, which is not allowed to change.
                 c.engine->attachmentDownloadTaskEngine()->createAttachmentDownloadTask(
                     pausedDraft);
             },
         .events = {},
         .log = "AttachmentDownloadTask is already created for this attachment: \""
             + attachment(kDraft).toString() + "\""},
        {.name = "a download task is updated",
         .call =
             [=](Context &c) {
                 c.engine->attachmentDownloadTaskEngine()->updateAttachmentDownloadTask(
                     pausedDraft);
             },
         .events = {downloadUpdated(pausedDraft, downloadTask(kDraft))},
         .changedTables = {"ATTACHMENT_DOWNLOAD_TASK"},
         .rowsQuery = kDownloads,
         .rows = {"1000|/downloads/1000|3", "1001|/downloads/1001|2"}},
        {.name = "a missing download task is not updated",
         .call =
             [=](Context &c) {
                 c.engine->attachmentDownloadTaskEngine()->updateAttachmentDownloadTask(
                     pairDownload);
             },
         .events = {},
         .log = "AttachmentDownloadTask not found by attachmentId= 2000"},
        {.name = "a download task is deleted",
         .call =
             [](Context &c) {
                 // Only the draft's task goes. The report's task stays in the table, and the
                 // attachments must not change at all.
                 c.engine->attachmentDownloadTaskEngine()
                     ->deleteAttachmentDownloadTaskByAttachmentId(kDraft);
             },
         .events = {downloadDeleted(downloadTask(kDraft))},
         .changedTables = {"ATTACHMENT_DOWNLOAD_TASK"},
         .rowsQuery = kDownloads,
         .rows = {"1000|/downloads/1000|3"}},
        {.name = "a missing download task is not deleted",
         .call =
             [](Context &c) {
                 // The photo exists but has no download task, so this is a missing task and not a
                 // missing attachment.
                 c.engine->attachmentDownloadTaskEngine()
                     ->deleteAttachmentDownloadTaskByAttachmentId(kPairFile);
             },
         .events = {},
         .log = "AttachmentDownloadTask not found by attachmentId= 2000"},
        {.name = "download tasks of a list of ids go in table order",
         .call =
             [](Context &c) {
                 // The ids are given in falling order, 2000, 1001, 1000, but the events come for
                 // 1000 and then 1001. The order follows the stored rows, not the list, and the
                 // photo without a task is passed over.
                 c.engine->attachmentDownloadTaskEngine()
                     ->deleteAttachmentDownloadTasksByAttachmentIds({kPairFile, kDraft, kReport});
             },
         .events = {downloadDeleted(downloadTask(kReport)), downloadDeleted(downloadTask(kDraft))},
         .changedTables = {"ATTACHMENT_DOWNLOAD_TASK"},
         .rowsQuery = kDownloads,
         .rows = {}},
        {.name = "the clean-up drops a completed download whose file is gone",
         .call =
             [](Context &c) {
                 // The report's task has state 3 and goes, while the draft's active one stays. The
                 // deletion is announced like any other, with the full task in the event.
                 c.engine->attachmentDownloadTaskEngine()->deleteCompletedAttachmentDownloadTasks();
             },
         .events = {downloadDeleted(downloadTask(kReport))},
         .changedTables = {"ATTACHMENT_DOWNLOAD_TASK"},
         .rowsQuery = kDownloads,
         .rows = {"1001|/downloads/1001|1"}},
    };
}

QList<Case> localDataItemCases()
{
    QList<qint64> ids250;
    // With 250 ids and at most 100 per item the call has to make three items, the last of them
    // only partly filled: 1 to 100, 101 to 200 and 201 to 250.
    for (qint64 id = 1; id <= 250; ++id) {
        ids250.append(id);
    }
    // Has to match the seeded item exactly, since its text is part of the expected deletion event:
    // item 1 with message 100, read at 5000.
    const LocalDataItem seededItem = readItem(kReadItem, kGeneralByAlice, 1, 5000);
    return {
        {.name = "read timestamps are kept in items of at most 100 ids",
         .call =
             [=](Context &c) {
                 // The new items get the ids 2, 3 and 4 because the seeded one has 1. The seeded
                 // item stays as it is; new timestamps are not merged into it, even though message
                 // 100 occurs in both.
                 c.engine->localDataItemEngine()->addTextMessagesReadTimestamps(ids250, 9000);
             },
         .events = {localDataItemCreated(readItem(2, 1, 100, 9000)),
                    localDataItemCreated(readItem(3, 101, 100, 9000)),
                    localDataItemCreated(readItem(4, 201, 50, 9000))},
         .changedTables = {"LOCAL_DATA_ITEM", "ID_COUNTER"},
         .rowsQuery = kLocalItems,
         .rows = {"1|1", "2|1", "3|1", "4|1"}},
        {.name = "an id twice in one slice is one entry",
         .call =
             [](Context &c) {
                 // The second 7 falls together with the first. The ids come unsorted, but the
                 // timestamps are kept in a map by message id, so the expected item holds 5 and 7
                 // in that order.
                 c.engine->localDataItemEngine()->addTextMessagesReadTimestamps({7, 5, 7}, 9000);
             },
         .events = {localDataItemCreated([] {
             // Built in place, because readItem can make only consecutive ids and 6 must not be in
             // this item.
             LocalDataItem item(2, LocalDataItemDataType::Undefined, QByteArray());
             item.fromTextMessagesReadTimestamps({{5, 9000}, {7, 9000}});
             return item;
         }())},
         .changedTables = {"LOCAL_DATA_ITEM", "ID_COUNTER"}},
        {.name = "no ids make no item",
         .call =
             [](Context &c) {
                 // Neither LOCAL_DATA_ITEM nor ID_COUNTER may change, so an empty list must not
                 // draw an id or store an empty item.
                 c.engine->localDataItemEngine()->addTextMessagesReadTimestamps({}, 9000);
             },
         .events = {}},
        {.name = "a local data item is deleted",
         .call
         = [](Context &c) { c.engine->localDataItemEngine()->deleteLocalDataItem(kReadItem); },
         .events = {{EngineEventType::LocalDataItemDeleted,
                     QStringLiteral("LocalDataItemDeletedEngineEvent[m_localDataItem=%1]")
                         .arg(seededItem.toString()),
                     "localDataItemId=1, dataType=TextMessagesReadTimestamps"}},
         .changedTables = {"LOCAL_DATA_ITEM"},
         .rowsQuery = kLocalItems,
         .rows = {}},
        {.name = "deleting a missing local data item is silent",
         .call = [](Context &c) { c.engine->localDataItemEngine()->deleteLocalDataItem(77); },
         .events = {}},
    };
}

QList<Case> serverPropertyCases()
{
    // Differs from the stored options, so that the setter sees a change. The same value serves for
    // the call and for the expected event.
    const SmtpServerOptions otherSmtp("mail.example.org", 587, "mailer", "other-secret",
                                      "server@example.org", "Server", false, false);
    // The 16 bytes are given as hex and read back as hex in the last case. SQLite's hex() writes
    // capital letters, hence the different spelling in the expected row.
    const QByteArray serverId = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    return {
        {.name = "a changed setting updates its row and shows the old one",
         .call
         = [=](Context &c) { c.engine->serverPropertyEngine()->setSmtpServerOptions(otherSmtp); },
         .events
         = {serverPropertyChanged(ServerProperty::fromSmtpServerOptions(otherSmtp),
                                  ServerProperty::fromSmtpServerOptions(smtpServerOptions()))},
         .changedTables = {"SERVER_PROPERTY"},
         .rowsQuery = "SELECT TYPE FROM SERVER_PROPERTY",
         .rows = {"9"}},
        {.name = "setting the stored value writes and announces nothing",
         .call =
             [](Context &c) {
                 // Passes the options already stored. No event and no table are listed, so the
                 // setter has to compare before it writes, and even a write of the same value to
                 // the row is not expected.
                 c.engine->serverPropertyEngine()->setSmtpServerOptions(smtpServerOptions());
             },
         .events = {}},
        {.name = "the first value of a setting is inserted, the old one null",
         .call =
             [](Context &c) {
                 // No push options are stored at first, so the row with type 7 is added beside the
                 // existing 9. Even a value of false counts as a change, because no value and
                 // false are not the same.
                 c.engine->serverPropertyEngine()->setPushNotificationOptions(
                     PushNotificationOptions(false));
             },
         .events = {serverPropertyChanged(
             ServerProperty::fromPushNotificationOptions(PushNotificationOptions(false)),
             ServerProperty())},
         .changedTables = {"SERVER_PROPERTY"},
         .rowsQuery = "SELECT TYPE FROM SERVER_PROPERTY ORDER BY TYPE",
         .rows = {"7", "9"}},
        {.name = "the server id can be set",
         .call = [=](Context &c) { c.engine->serverPropertyEngine()->setQuorixServerId(serverId); },
         .events
         = {serverPropertyChanged(ServerProperty::fromQuorixServerId(serverId), ServerProperty())},
         .changedTables = {"SERVER_PROPERTY"},
         .rowsQuery = "SELECT TYPE, hex(DATA) FROM SERVER_PROPERTY WHERE TYPE = 11",
         .rows = {"11|00112233445566778899AABBCCDDEEFF"}},
    };
}

QList<Case> sessionSnapshotCases()
{
    return {
        {.name = "saving snapshots replaces the stored set, less those of missing users",
         .call =
             [](Context &c) {
                 // The stored set of Alice and Bob is replaced as a whole: Bob is absent from the
                 // list and loses his snapshot, and Alice's gets the new time. The entry of the
                 // missing user is dropped without a log line and without holding up the one after
                 // it.
                 c.engine->userSessionSnapshotEngine()->saveUserSessionSnapshots(
                     {snapshot("s-carol", kCarol, 7101), snapshot("s-ghost", kMissing, 7102),
                      snapshot("s-alice", kAlice, 7103)});
             },
         .events = {},
         .changedTables = {"USER_SESSION_SNAPSHOT"},
         .rowsQuery = kSnapshots,
         .rows = {sessionRow("s-carol", kCarol, 7101), sessionRow("s-alice", kAlice, 7103)}},
        {.name = "a session given twice keeps its first snapshot instead of failing the dispatch",
         .call =
             [](Context &c) {
                 // The first entry wins, not the latest: the row keeps 7101 although the second
                 // has a later time. The duplicate is logged and passed over, and the rest of the
                 // save still takes effect, as the replaced set shows.
                 c.engine->userSessionSnapshotEngine()->saveUserSessionSnapshots(
                     {snapshot("s-carol", kCarol, 7101), snapshot("s-carol", kCarol, 7102)});
             },
         .events = {},
         .log = "UserSessionSnapshot given twice for one session of userId= 3",
         .changedTables = {"USER_SESSION_SNAPSHOT"},
         .rowsQuery = kSnapshots,
         .rows = {sessionRow("s-carol", kCarol, 7101)}},
        {.name = "saving one snapshot replaces that session's",
         .call =
             [](Context &c) {
                 // In contrast to saving a list, this touches one session only. Alice's snapshot
                 // stays with 7001, while Bob's goes from 7002 to 7201 without a second row for
                 // the session.
                 c.engine->userSessionSnapshotEngine()->saveUserSessionSnapshot(
                     snapshot("s-bob", kBob, 7201));
             },
         .events = {},
         .changedTables = {"USER_SESSION_SNAPSHOT"},
         .rowsQuery = kSnapshots,
         .rows = {sessionRow("s-alice", kAlice, 7001), sessionRow("s-bob", kBob, 7201)}},
        {.name = "a snapshot of a missing user only removes that session's",
         .call =
             [](Context &c) {
                 // The session id is Bob's, but the user does not exist. The old snapshot is
                 // removed all the same and no new one is written, so the session ends up with
                 // none; this is not logged as a problem.
                 c.engine->userSessionSnapshotEngine()->saveUserSessionSnapshot(
                     snapshot("s-bob", kMissing, 7201));
             },
         .events = {},
         .changedTables = {"USER_SESSION_SNAPSHOT"},
         .rowsQuery = kSnapshots,
         .rows = {sessionRow("s-alice", kAlice, 7001)}},
        {.name = "taking the snapshots hands them out once",
         .call =
             [](Context &c) {
                 // Reads and empties in one call. The result is kept in the Context because the
                 // table no longer holds it when the checks run.
                 c.takenSnapshots
                     = c.engine->userSessionSnapshotEngine()->takeAllUserSessionSnapshots();
             },
         .events = {},
         .changedTables = {"USER_SESSION_SNAPSHOT"},
         .rowsQuery = kSnapshots,
         .rows = {},
         .after =
             [](Context &c) {
                 QList<qint64> lastAccesses;
                 for (const UserSessionSnapshot &s : c.takenSnapshots) {
                     lastAccesses.append(s.lastAccessedByClientUtcMillis());
                 }
                 // Sorted before the comparison, so the check does not depend on the order in
                 // which the snapshots were handed out.
                 std::sort(lastAccesses.begin(), lastAccesses.end());
                 EXPECT_EQ(lastAccesses, (QList<qint64> {7001, 7002}));
                 EXPECT_TRUE(c.takenSnapshots.contains(snapshot("s-alice", kAlice, 7001)));
                 // The second call must find nothing, so no snapshot can be handed out twice. It
                 // asks the engine again, which the row check on the table does not do.
                 EXPECT_TRUE(c.engine->userSessionSnapshotEngine()
                                 ->takeAllUserSessionSnapshots()
                                 .isEmpty());
             }},
        {.name = "a snapshot is deleted by its session id",
         .call =
             [](Context &c) {
                 // Bob's snapshot has to stay: the deletion goes by the session id alone, and no
                 // user id is passed.
                 c.engine->userSessionSnapshotEngine()->deleteUserSessionSnapshotByUserSessionId(
                     sessionId("s-alice"));
             },
         .events = {},
         .changedTables = {"USER_SESSION_SNAPSHOT"},
         .rowsQuery = kSnapshots,
         .rows = {sessionRow("s-bob", kBob, 7002)}},
    };
}

TEST(SubEngineEventContractTest, EveryOperationAnnouncesExactlyWhatItStored)
{
    // The cases are built when the test runs, after the query constants of this file have been
    // initialised. Their order has no influence on the results, as each run starts from its own
    // database.
    const QList<Case> cases = membershipCases() + attachmentCases() + uploadTaskCases()
        + downloadTaskCases() + localDataItemCases() + serverPropertyCases()
        + sessionSnapshotCases();
    for (const Case &c : cases) {
        // The name of the case goes along to identify it. The lambda holds the case by reference,
        // which is enough because the list outlives the call.
        expectStoragesAgree(c.name, [&](StorageKind kind) { return runCase(c, kind); });
    }
}

} // namespace
