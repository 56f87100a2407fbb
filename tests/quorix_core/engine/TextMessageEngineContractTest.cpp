/*
 * Runs the text message engine through tables of cases and checks that the events it announces,
 * the lines it logs and the rows it stores agree with each other. The case functions build the
 * tables; runCase prepares a seeded fixture with discussions, makes the call under test and
 * compares the result with the case. While events are being delivered, expectReadable asks the
 * engine whether the announced change can already be read. The outcome is returned with clock
 * times masked, so that runs on different storage kinds can be compared. A separate test ties the
 * debug lines of a new message to the logging filter.
 */
#include "ContractTableSupport.h"
#include "EngineSeed.h"
#include "EngineTestSupport.h"

#include "Attachment.h"
#include "AttachmentDao.h"
#include "AttachmentDeletedEngineEvent.h"
#include "AttachmentEngine.h"
#include "EngineImpl.h"
#include "LocalDataItemCreatedEngineEvent.h"
#include "LocalDataItemEngine.h"
#include "Storage.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "TextMessageDeletedEngineEvent.h"
#include "TextMessageEngine.h"
#include "TextMessagesCreatedEngineEvent.h"
#include "TextMessagesUpdatedEngineEvent.h"

#include <LogCapture.h>

#include <QDateTime>
#include <QLoggingCategory>
#include <QRegularExpression>

using namespace engine_test;
using namespace engine_test::seed;

namespace {

// Discussions on top of the common seed:
//   110 by bob and 111 by carol reply to 100 in "general"; file 1100 on 110
//   210 by bob replies to 200 in "pair"
constexpr qint64 kBobReply = 110;
constexpr qint64 kCarolReply = 111;
constexpr qint64 kReplyFile = 1100;
constexpr qint64 kPairReply = 210;
// Stands for the id the call draws from the counter.
constexpr qint64 kNewId = -100;

// The id fills in what is not passed: message(300, kCarol, kGeneral) gets the text "text 300",
// creation time 3300 and modification time 4300. Equal arguments give equal messages, which lets
// stored() rebuild a seeded message without reading the storage. An empty text argument selects
// the default text, so a message without text cannot be built here.
TextMessage message(qint64 id, qint64 userId, qint64 roomId, qint64 parentId = 0,
                    const QString &text = {})
{
    return TextMessage(id, userId, roomId, parentId, TextMessageType::Regular,
                       TextMarkupType::TextPlain,
                       text.isEmpty() ? QStringLiteral("text %1").arg(id) : text,
                       TextMessageProperties(), 3000 + id, 4000 + id);
}

// Writes through the DAOs, so these rows do not pass through the engine calls under test. The
// parents 100 and 200 come from the common seed, which therefore has to be in the storage first.
// Message 110 goes in before file 1100, which refers to it.
void writeDiscussions(Storage *storage)
{
    TextMessageDao *dao = storage->textMessageDao();
    dao->insertTextMessage(message(kBobReply, kBob, kGeneral, kGeneralByAlice));
    dao->insertTextMessage(message(kCarolReply, kCarol, kGeneral, kGeneralByAlice));
    dao->insertTextMessage(message(kPairReply, kBob, kPair, kPairByAlice));
    storage->attachmentDao()->insertAttachment(Attachment(
        kReplyFile, kBobReply, kGeneral, AttachmentState::ReadyForDownloadFromServerToClient,
        QStringLiteral("reply.txt"), 5, QByteArray("sum"), AttachmentProperties(), 3500, 3600));
}

// The stored form of a seeded or discussion message.
TextMessage stored(qint64 id)
{
    // An id not listed here yields a default TextMessage. A message added to the discussions needs
    // a label here and a place in the id list of seededRowsWithout, or the expected rows will not
    // match.
    switch (id) {
    case kGeneralByAlice:
        return message(id, kAlice, kGeneral);
    case kGeneralByBob:
        return message(id, kBob, kGeneral);
    case kPairByAlice:
        return message(id, kAlice, kPair);
    case kBobReply:
        return message(id, kBob, kGeneral, kGeneralByAlice);
    case kCarolReply:
        return message(id, kCarol, kGeneral, kGeneralByAlice);
    case kPairReply:
        return message(id, kBob, kPair, kPairByAlice);
    default:
        return TextMessage();
    }
}

// Takes author, room and parent from the arguments and the rest from stored(), so an update with
// the result differs from the stored row in its keys alone. For example, moved(101, kBob, kPair,
// 0) keeps "text 101", 3101 and 4101 but sits in room 20. The id must be one that stored() knows.
TextMessage moved(qint64 id, qint64 userId, qint64 roomId, qint64 parentId)
{
    const TextMessage m = stored(id);
    return TextMessage(id, userId, roomId, parentId, m.textMessageType(), m.textMarkupType(),
                       m.text(), m.properties(), m.createdUtcMillis(), m.lastModifiedUtcMillis());
}

// Shared by the setUp, call and after functions of one run, so a value saved by the call can be
// checked afterwards. The fixture is borrowed from the ContractRun in runCase and must not be used
// beyond it.
struct Context
{
    EngineFixture &fixture;
    engine_impl::EngineImpl *engine;
    // A stored message is expected to give idBefore + 1 and a refused one -1, so the initial 0
    // cannot pass for either result.
    qint64 returnedId = 0;
    // The id runCase draws just before the call, which makes idBefore + 1 the first id the call
    // itself can draw. One read case overwrites it with a clock time, which is harmless because
    // its expected events do not contain kNewId.
    qint64 idBefore = 0;

    TextMessageEngine *messages() const { return engine->textMessageEngine(); }
};

using Expected = ExpectedKeyFields;

// The tables fill this with designated initializers, so fields must be named there in the order
// they are declared here, and moving a field breaks the tables. Fields with a default may be left
// out.
struct Case
{
    const char *name;
    std::function<void(Context &)> call;
    // Expected events in order. Key fields may contain kNewId where the id is not known until the
    // case runs.
    QList<Expected> events;
    // Every critical and warning line, in order.
    QStringList logs = {};
    // Tables the call is allowed to alter. ID_COUNTER need not be listed, since runCase drops it
    // from both snapshots before comparing.
    QStringList changedTables = {};
    // When this is empty the rows are not compared at all, so setting rows without a query has no
    // effect.
    QString rowsQuery = {};
    QStringList rows = {};
    // Runs before the id is drawn and the watcher is attached. The events it causes do not belong
    // in the events list.
    std::function<void(Context &)> setUp = {};
    // Runs after the comparisons with the case but before the two integrity queries, for checks
    // that one query cannot express, such as returned ids and read times. The table snapshots are
    // already taken by then, so it should only read.
    std::function<void(Context &)> after = {};
};

// The announced change must already be visible while it is delivered.
void expectReadable(engine_impl::EngineImpl *engine, const EngineEvent &event)
{
    SCOPED_TRACE(event.toString().toStdString());
    // Looks things up through the engine and not through the storage, so the check sees what a
    // listener would see if it queried the engine on receiving the event.
    TextMessageEngine *messages = engine->textMessageEngine();
    // The switch is also the list of event types these operations may cause; the default branch
    // turns any other type into a test failure.
    switch (event.type().value()) {
    case EngineEventType::TextMessagesCreated:
        for (const TextMessage &m :
             static_cast<const TextMessagesCreatedEngineEvent &>(event).m_textMessages) {
            EXPECT_EQ(messages->findTextMessageByTextMessageId(m.textMessageId()), m);
        }
        break;
    case EngineEventType::TextMessagesUpdated: {
        const auto &e = static_cast<const TextMessagesUpdatedEngineEvent &>(event);
        // Old and new messages are delivered as two parallel lists, so a listener pairing them by
        // index needs equal lengths.
        EXPECT_EQ(e.m_textMessages.size(), e.m_oldTextMessages.size());
        for (const TextMessage &m : e.m_textMessages) {
            EXPECT_EQ(messages->findTextMessageByTextMessageId(m.textMessageId()), m);
        }
        break;
    }
    case EngineEventType::TextMessageDeleted: {
        const auto &e = static_cast<const TextMessageDeletedEngineEvent &>(event);
        // This also fixes the order inside a move. When 101 changes rooms its id stays the same,
        // yet it must not be found while the deletion is delivered, so the new row may be stored
        // only after that event.
        EXPECT_TRUE(
            messages->findTextMessageByTextMessageId(e.m_textMessage.textMessageId()).isNull());
        // No reply outlives its parent, not even between two events.
        EXPECT_FALSE(messages->discussionChartByRoomId(e.m_textMessage.roomId())
                         .hasDiscussion(e.m_textMessage.textMessageId()));
        break;
    }
    case EngineEventType::AttachmentDeleted:
        EXPECT_TRUE(engine->attachmentEngine()
                        ->findAttachmentByAttachmentId(
                            static_cast<const AttachmentDeletedEngineEvent &>(event).m_attachmentId)
                        .isNull());
        break;
    case EngineEventType::LocalDataItemCreated: {
        const auto &e = static_cast<const LocalDataItemCreatedEngineEvent &>(event);
        EXPECT_TRUE(engine->localDataItemEngine()
                        ->selectLocalDataItemsByDataType(e.m_localDataItem.dataType(), -1)
                        .contains(e.m_localDataItem));
        break;
    }
    // Nothing is looked up for this event; the read cases check the written read times in their
    // after functions instead.
    case EngineEventType::TextMessagesMarkedAsRead:
        break;
    default:
        ADD_FAILURE() << "the message engine never announces " << event.type().name().toStdString();
    }
}

// Blobs that may hold clock times (read timestamps) are compared through
// the rows queries.
QStringList withClockTimesAndBlobsMasked(const QStringList &texts)
{
    // Matches a blob written as an SQL hex literal, such as X'0A1F', and the empty X'' as well.
    // Being static, the expression is compiled once for all runs.
    static const QRegularExpression blob(QStringLiteral("X'[0-9A-F]*'"));
    QStringList masked = withClockTimesMasked(texts);
    for (QString &text : masked) {
        // The prefix limits the masking to the two tables where read timestamps are kept. Blobs in
        // rows of other tables stay as they are, so a difference there still shows up between
        // storages.
        if (text.startsWith(QLatin1String("TEXT_MESSAGE|"))
            || text.startsWith(QLatin1String("LOCAL_DATA_ITEM|"))) {
            text.replace(blob, QStringLiteral("BLOB"));
        }
    }
    return masked;
}

// The order of steps matters: discussions and setUp first, then the id is drawn and the watcher
// attached, then the call, then finish, and only then the comparisons. The events, logs and rows
// of the case are checked here for one storage kind; the returned outcome serves the comparison
// across kinds.
ContractOutcome runCase(const Case &c, StorageKind kind)
{
    ContractRun run(kind);
    EngineFixture &fixture = run.fixture();
    writeDiscussions(fixture.storage());
    Context context {fixture, fixture.engine()};
    if (c.setUp) {
        c.setUp(context);
    }
    // Drawing an id moves the counter, so this has to be the last draw before the call. Another
    // draw in between would make idBefore + 1 the wrong prediction.
    context.idBefore = fixture.storage()->textMessageDao()->nextTextMessageId();
    run.watch(expectReadable);

    c.call(context);

    // The recorder, log and snapshots are read only after the run is finished, so that they cover
    // the whole call.
    run.finish();
    const EventRecorder &recorder = run.recorder();
    const LogCapture &log = run.log();
    const QStringList &before = run.before();
    const QStringList &after = run.after();
    QList<Expected> expected;
    // Replaces the placeholder with the predicted id. If idBefore is 500, the expected
    // "textMessageIds={-100}" becomes "textMessageIds={501}". The placeholder is negative so that
    // its text does not occur in the fields built from real ids such as 100.
    for (const Expected &event : c.events) {
        expected.append(
            {event.type,
             QString(event.keyFields)
                 .replace(QString::number(kNewId), QString::number(context.idBefore + 1))});
    }
    expectAnnounced(recorder, expected);

    QStringList problems;
    // Debug and info lines are skipped here, so they cannot make a case fail.
    for (const LogCapture::Entry &entry : log.entries()) {
        if (entry.type == QtCriticalMsg || entry.type == QtWarningMsg) {
            problems.append(entry.message);
            // Engine lines name no source: they go to users' logs as they are.
            EXPECT_TRUE(entry.function.isEmpty()) << entry.function.toStdString();
        }
    }
    // The whole list is compared, so an extra, missing or reordered line fails the case. A case
    // that sets no logs thereby demands that the call stays silent.
    EXPECT_EQ(problems, c.logs);

    // The counter moves with every id drawn; nothing else may change
    // unannounced.
    const QStringList counter = {QStringLiteral("ID_COUNTER")};
    // The third argument says whether the case announces anything. A refused call has neither
    // events nor changed tables, so a stray write shows up here even though nothing was announced.
    expectUnchangedOutside(withoutTables(before, counter), withoutTables(after, counter),
                           !c.events.isEmpty(), c.changedTables, "a refused call wrote");
    if (!c.rowsQuery.isEmpty()) {
        EXPECT_EQ(fixture.rows(c.rowsQuery), c.rows);
    }
    if (c.after) {
        c.after(context);
    }
    // A reply without its parent is what every cascade must rule out.
    EXPECT_EQ(fixture.rows(QStringLiteral(
                  "SELECT r.TEXT_MESSAGE_ID FROM TEXT_MESSAGE r WHERE r.PARENT_TEXT_MESSAGE_ID > 0 "
                  "AND NOT EXISTS (SELECT 1 FROM TEXT_MESSAGE p WHERE p.TEXT_MESSAGE_ID = "
                  "r.PARENT_TEXT_MESSAGE_ID AND p.ROOM_ID = r.ROOM_ID)")),
              QStringList());
    EXPECT_EQ(fixture.rows(QStringLiteral("PRAGMA foreign_key_check")), QStringList());
    // The key fields are returned without masking, as they hold ids, types and flags but no clock
    // times.
    return {withClockTimesAndBlobsMasked(recorder.texts()), recorder.keyFields(),
            withClockTimesAndBlobsMasked(after)};
}

// Writes a list the way the key fields show it: 101, 302 and 303 become "{101, 302, 303}", and an
// empty list becomes "{}". The order is kept, so callers have to pass the ids in the order they
// expect them announced.
QString ids(const QList<qint64> &values)
{
    QStringList texts;
    for (const qint64 value : values) {
        texts.append(QString::number(value));
    }
    return QLatin1Char('{') + texts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// In the tables isNewlyCreated is true for the two create calls and false for
// createOrUpdateTextMessages, even when the latter stores ids that did not exist before.
Expected created(const QList<qint64> &messageIds, bool isNewlyCreated)
{
    return {EngineEventType::TextMessagesCreated,
            QStringLiteral("textMessageIds=%1, isNewlyCreated=%2")
                .arg(ids(messageIds), isNewlyCreated ? "true" : "false")};
}

// Both %1 markers are filled by the single arg call, so the old messages are expected to carry the
// same ids in the same order as the new ones.
Expected updated(const QList<qint64> &messageIds)
{
    return {EngineEventType::TextMessagesUpdated,
            QStringLiteral("textMessageIds=%1, oldTextMessageIds=%1").arg(ids(messageIds))};
}

// The room is the one the message was deleted from. For a message moved from room 10 to room 20
// this is 10.
Expected deleted(qint64 messageId, qint64 roomId)
{
    return {EngineEventType::TextMessageDeleted,
            QStringLiteral("textMessageId=%1, roomId=%2").arg(messageId).arg(roomId)};
}

Expected attachmentDeleted(qint64 attachmentId, qint64 messageId)
{
    return {EngineEventType::AttachmentDeleted,
            QStringLiteral("attachmentId=%1, textMessageId=%2").arg(attachmentId).arg(messageId)};
}

Expected readItemCreated(qint64 itemId)
{
    return {EngineEventType::LocalDataItemCreated,
            QStringLiteral("localDataItemId=%1, dataType=TextMessagesReadTimestamps").arg(itemId)};
}

Expected markedAsRead(qint64 readerUserId)
{
    return {EngineEventType::TextMessagesMarkedAsRead,
            QStringLiteral("readerUserId=%1").arg(readerUserId)};
}

// Passed through quoted() because these lines are expected in the log in that form, unlike kMoved
// and kNotRelated, which are compared bare.
QString notFound(qint64 id)
{
    return quoted(QStringLiteral("TextMessage not found by textMessageId=%1.").arg(id));
}

QString topLevelExpected(qint64 id)
{
    return quoted(QStringLiteral("Top level TextMessage expected by textMessageId=%1.").arg(id));
}

// Expected when updateTextMessage has to delete and store anew because the room or parent differs.
// createOrUpdateTextMessages makes the same kind of move without logging this line.
const QString kMoved = QStringLiteral("TextMessage database keys or parent changed");
const QString kNotRelated
    = QStringLiteral("Cannot set read timestamp because the reader is not related to the room in "
                     "which the text message is located.");

// Sets the column order of the expected rows: id, author, room, parent, text. The row
// "300|3|10|0|text 300" is message 300 by carol in room 10 at top level.
const QString kMessages = QStringLiteral(
    "SELECT TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PARENT_TEXT_MESSAGE_ID, TEXT_MESSAGE_TEXT FROM "
    "TEXT_MESSAGE ORDER BY TEXT_MESSAGE_ID");
const QString kAttachments = QStringLiteral(
    "SELECT ATTACHMENT_ID, TEXT_MESSAGE_ID FROM ATTACHMENT ORDER BY ATTACHMENT_ID");
// What may change when a message with files is deleted: the messages, their attachments and the
// upload and download tasks.
const QStringList kCascadeTables
    = {"TEXT_MESSAGE", "ATTACHMENT", "ATTACHMENT_UPLOAD_TASK", "ATTACHMENT_DOWNLOAD_TASK"};

// The rows of kMessages as seeded, without the ones named.
QStringList seededRowsWithout(const QList<qint64> &gone, const QStringList &added = {})
{
    // To express a changed row, a case names its id as gone and passes the new version in added.
    // Replacing the text of 100 means gone = {100} and added = {"100|1|10|0|changed"}.
    QStringList rows;
    for (const qint64 id :
         {kGeneralByAlice, kGeneralByBob, kBobReply, kCarolReply, kPairByAlice, kPairReply}) {
        if (!gone.contains(id)) {
            const TextMessage m = stored(id);
            // The text is substituted last, so a percent marker inside a message text could not be
            // taken for one of the other fields.
            rows.append(QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(id)
                            .arg(m.userId())
                            .arg(m.roomId())
                            .arg(m.parentTextMessageId())
                            .arg(m.text()));
        }
    }
    rows += added;
    // kMessages orders by numeric id while added rows are appended at the end, so they have to be
    // sorted back into place. Comparing the first field as a number keeps 1000 after 200, which a
    // plain string comparison would not.
    std::sort(rows.begin(), rows.end(), [](const QString &a, const QString &b) {
        return a.section('|', 0, 0).toLongLong() < b.section('|', 0, 0).toLongLong();
    });
    return rows;
}

// Gives -1 when the message holds no read time for the user, which keeps "not read" apart from a
// stored time of 0.
qint64 readTime(Context &c, qint64 messageId, qint64 userId)
{
    return c.messages()
        ->findTextMessageByTextMessageId(messageId)
        .properties()
        .textMessageReadTimestamps()
        .readUtcMillis(userId, -1);
}

// The accepted cases pin down the stored row and the event. The refused ones list no events and no
// changed tables, so they also prove that nothing apart from the id counter moved.
QList<Case> creationCases()
{
    return {
        {.name = "a top-level message is created",
         .call
         = [](Context &c) { c.messages()->createTextMessage(message(300, kCarol, kGeneral)); },
         .events = {created({300}, true)},
         .changedTables = {"TEXT_MESSAGE"},
         .rowsQuery = kMessages,
         .rows = seededRowsWithout({}, {"300|3|10|0|text 300"})},
        {.name = "a reply under a top-level message of its room is created",
         .call =
             [](Context &c) {
                 // Message 101 is top-level and in the same room, the two conditions a parent has
                 // to meet. Its id appears as the fourth column of the expected row.
                 c.messages()->createTextMessage(message(300, kCarol, kGeneral, kGeneralByBob));
             },
         .events = {created({300}, true)},
         .changedTables = {"TEXT_MESSAGE"},
         .rowsQuery = kMessages,
         .rows = seededRowsWithout({}, {"300|3|10|101|text 300"})},
        {.name = "a parent id below 0 stays top-level as given",
         .call
         = [](Context &c) { c.messages()->createTextMessage(message(300, kCarol, kGeneral, -1)); },
         .events = {created({300}, true)},
         .changedTables = {"TEXT_MESSAGE"},
         .rowsQuery = kMessages,
         .rows = seededRowsWithout({}, {"300|3|10|-1|text 300"}),
         .after
         = [](Context &c) { EXPECT_TRUE(c.messages()->discussionTextMessageIds(300).isEmpty()); }},
        {.name = "a taken id is refused",
         .call =
             [](Context &c) {
                 // Author and text differ from the stored message 101, so an overwrite in place of
                 // a refusal would be visible in the table snapshots.
                 c.messages()->createTextMessage(
                     message(kGeneralByBob, kCarol, kGeneral, 0, "new"));
             },
         .events = {},
         .logs = {quoted("TextMessage already exists with textMessageId=101.")}},
        {.name = "a missing author is refused",
         .call
         = [](Context &c) { c.messages()->createTextMessage(message(300, kMissing, kGeneral)); },
         .events = {},
         .logs = {quoted("User not found by userId=999.")}},
        {.name = "a missing room is refused",
         .call
         = [](Context &c) { c.messages()->createTextMessage(message(300, kCarol, kMissing)); },
         .events = {},
         .logs = {quoted("Room not found by roomId=999.")}},
        {.name = "a reply to a missing parent is refused",
         .call =
             [](Context &c) {
                 c.messages()->createTextMessage(message(300, kCarol, kGeneral, kMissing));
             },
         .events = {},
         .logs = {notFound(kMissing)}},
        {.name = "a reply to a reply is refused",
         .call =
             [](Context &c) {
                 // Message 110 is itself a reply to 100. Discussions are one level deep, so it
                 // cannot serve as a parent although it exists and is in the right room.
                 c.messages()->createTextMessage(message(300, kCarol, kGeneral, kBobReply));
             },
         .events = {},
         .logs = {topLevelExpected(kBobReply)}},
        {.name = "a reply under another room's message is refused",
         .call =
             [](Context &c) {
                 // Message 200 is a valid top-level parent, but in room 20, while the new message
                 // goes to room 10. Refusing this keeps a discussion within one room, which the
                 // orphan query in runCase relies on.
                 c.messages()->createTextMessage(message(300, kCarol, kGeneral, kPairByAlice));
             },
         .events = {},
         .logs = {"Parent TextMessage parentTextMessageId= 200 is in roomId= 20 instead of "
                  "roomId= 10"}},
        {.name = "a new message is created with its author as its only reader",
         .call =
             [](Context &c) {
                 // Puts in a read time for bob to show that read times supplied by the caller are
                 // not kept: afterwards carol, the author, is the only reader.
                 TextMessageProperties properties;
                 properties.textMessageReadTimestamps().insert(kBob, 77);
                 c.returnedId = c.messages()->createNewTextMessage(
                     kCarol, kGeneral, kGeneralByAlice, TextMessageType::Regular,
                     TextMarkupType::TextPlain, QStringLiteral("hello"), properties);
             },
         .events = {created({kNewId}, true)},
         .changedTables = {"TEXT_MESSAGE"},
         .after =
             [](Context &c) {
                 // Confirms that the call drew exactly the id after idBefore, the same assumption
                 // runCase uses to replace kNewId.
                 EXPECT_EQ(c.returnedId, c.idBefore + 1);
                 const TextMessage m = c.messages()->findTextMessageByTextMessageId(c.returnedId);
                 EXPECT_EQ(m.parentTextMessageId(), kGeneralByAlice);
                 EXPECT_EQ(m.createdUtcMillis(), m.lastModifiedUtcMillis());
                 EXPECT_EQ(m.properties().textMessageReadTimestamps().userIds(),
                           (QList<qint64> {kCarol}));
                 // The author counts as having read the message at the moment it was created, so
                 // it does not start out unread for its own author.
                 EXPECT_EQ(readTime(c, c.returnedId, kCarol), m.createdUtcMillis());
             }},
        {.name = "a refused new message returns -1, not the id it drew",
         .call =
             [](Context &c) {
                 // The parent lies in room 20, so the message is refused. The other arguments are
                 // valid, which leaves the parent's room as the one reason for refusal.
                 c.returnedId = c.messages()->createNewTextMessage(
                     kCarol, kGeneral, kPairByAlice, TextMessageType::Regular,
                     TextMarkupType::TextPlain, QStringLiteral("hello"), TextMessageProperties());
             },
         .events = {},
         .logs = {"Parent TextMessage parentTextMessageId= 200 is in roomId= 20 instead of "
                  "roomId= 10"},
         .after =
             [](Context &c) {
                 EXPECT_EQ(c.returnedId, -1);
                 // The id was drawn but must not belong to any message. Such gaps in the ids are
                 // normal, which is why runCase leaves the counter out of its comparison.
                 EXPECT_TRUE(c.messages()->findTextMessageByTextMessageId(c.idBefore + 1).isNull());
             }},
    };
}

// A change that keeps room and parent is an update in place. A change of either is a deletion
// followed by a new row under the same id, and it has to be validated in full before the deletion,
// since the deletion takes replies and files along.
QList<Case> updateCases()
{
    return {
        {.name = "a text change is stored and announced with the old message",
         .call =
             [](Context &c) {
                 // Author, room, parent and times equal the stored ones, so only the text differs.
                 // Neither a deletion nor the kMoved line is expected, and replies 110 and 111
                 // stay in place.
                 c.messages()->updateTextMessage(
                     message(kGeneralByAlice, kAlice, kGeneral, 0, "changed"));
             },
         .events = {updated({kGeneralByAlice})},
         .changedTables = {"TEXT_MESSAGE"},
         .rowsQuery = kMessages,
         .rows = seededRowsWithout({kGeneralByAlice}, {"100|1|10|0|changed"})},
        {.name = "a missing message is not updated",
         .call
         = [](Context &c) { c.messages()->updateTextMessage(message(kMissing, kAlice, kGeneral)); },
         .events = {},
         .logs = {notFound(kMissing)}},
        {.name = "a move to another room deletes and stores anew, then announces the update",
         .call =
             [](Context &c) {
                 c.messages()->updateTextMessage(moved(kGeneralByBob, kBob, kPair, 0));
             },
         .events = {deleted(kGeneralByBob, kGeneral), updated({kGeneralByBob})},
         .logs = {kMoved},
         .changedTables = {"TEXT_MESSAGE"},
         .rowsQuery = kMessages,
         .rows = seededRowsWithout({kGeneralByBob}, {"101|2|20|0|text 101"})},
        {.name = "a parent moved to another room takes its replies and files with it first",
         .call =
             [](Context &c) {
                 // The replies and files are deleted and not moved along. The order runs from the
                 // leaves up: file 1100, reply 110, reply 111, the parent's own two files, then
                 // 100. Only after that is 100 stored in room 20, without replies or attachments.
                 c.messages()->updateTextMessage(moved(kGeneralByAlice, kAlice, kPair, 0));
             },
         .events = {attachmentDeleted(kReplyFile, kBobReply), deleted(kBobReply, kGeneral),
                    deleted(kCarolReply, kGeneral), attachmentDeleted(kReport, kGeneralByAlice),
                    attachmentDeleted(kDraft, kGeneralByAlice), deleted(kGeneralByAlice, kGeneral),
                    updated({kGeneralByAlice})},
         .logs = {kMoved},
         .changedTables = kCascadeTables,
         .rowsQuery = kMessages,
         .rows
         = seededRowsWithout({kGeneralByAlice, kBobReply, kCarolReply}, {"100|1|20|0|text 100"})},
        {.name = "a top-level message becomes a reply of its room",
         .call =
             [](Context &c) {
                 // Room 10 stays the same and only the parent goes from 0 to 100, which is enough
                 // to cause the deletion and the new row.
                 c.messages()->updateTextMessage(
                     moved(kGeneralByBob, kBob, kGeneral, kGeneralByAlice));
             },
         .events = {deleted(kGeneralByBob, kGeneral), updated({kGeneralByBob})},
         .logs = {kMoved},
         .changedTables = {"TEXT_MESSAGE"},
         .rowsQuery = kMessages,
         .rows = seededRowsWithout({kGeneralByBob}, {"101|2|10|100|text 101"})},
        {.name = "a move to a missing room leaves the message and its discussion alone",
         .call =
             [](Context &c) {
                 // Message 100 has replies and files, so deleting it before the room is checked
                 // would lose the whole discussion. The case expects no events and no changed
                 // tables.
                 c.messages()->updateTextMessage(moved(kGeneralByAlice, kAlice, kMissing, 0));
             },
         .events = {},
         .logs = {quoted("Room not found by roomId=999.")}},
        {.name = "a change of author to a missing user is refused before anything goes",
         .call =
             [](Context &c) {
                 c.messages()->updateTextMessage(moved(kGeneralByAlice, kMissing, kGeneral, 0));
             },
         .events = {},
         .logs = {quoted("User not found by userId=999.")}},
        {.name = "a new parent that is a reply is refused before anything goes",
         .call =
             [](Context &c) {
                 // Message 111 is a reply, so it is refused as a parent just as on creation. 101
                 // must survive the refused update unchanged.
                 c.messages()->updateTextMessage(moved(kGeneralByBob, kBob, kGeneral, kCarolReply));
             },
         .events = {},
         .logs = {topLevelExpected(kCarolReply)}},
        {.name = "a new parent in another room is refused before anything goes",
         .call =
             [](Context &c) {
                 c.messages()->updateTextMessage(
                     moved(kGeneralByBob, kBob, kGeneral, kPairByAlice));
             },
         .events = {},
         .logs = {"Parent TextMessage parentTextMessageId= 200 is in roomId= 20 instead of "
                  "roomId= 10"}},
        {.name = "a message cannot become its own reply",
         .call =
             [](Context &c) {
                 // The stored 101 is top-level and in the right room, so a check of the stored
                 // parent alone would accept it. The expected line is the one for a parent that is
                 // not top-level, because with this change 101 would no longer be.
                 c.messages()->updateTextMessage(
                     moved(kGeneralByBob, kBob, kGeneral, kGeneralByBob));
             },
         .events = {},
         .logs = {topLevelExpected(kGeneralByBob)}},
        {.name = "create-or-update: one deletion, one created and one updated event in id order",
         .call =
             [](Context &c) {
                 // The new reply comes before its new parent in the list.
                 c.messages()->createOrUpdateTextMessages(TextMessageList(QList<TextMessage> {
                     // The four messages cover the paths together: 303 and 302 are new, 101
                     // changes rooms and 100 changes its text. 101 is deleted from room 10 and
                     // then announced among the created messages, not the updated ones. 302 has to
                     // be stored before 303, although the list has them the other way round.
                     message(303, kCarol, kGeneral, 302), message(302, kBob, kGeneral),
                     moved(kGeneralByBob, kBob, kPair, 0),
                     message(kGeneralByAlice, kAlice, kGeneral, 0, "changed")}));
             },
         .events = {deleted(kGeneralByBob, kGeneral), created({101, 302, 303}, false),
                    updated({kGeneralByAlice})},
         .changedTables = {"TEXT_MESSAGE"},
         .rowsQuery = kMessages,
         .rows = seededRowsWithout({kGeneralByAlice, kGeneralByBob},
                                   {"100|1|10|0|changed", "101|2|20|0|text 101",
                                    "302|2|10|0|text 302", "303|3|10|302|text 303"})},
        {.name = "create-or-update whose every message is refused changes and announces nothing",
         .call =
             [](Context &c) {
                 // Every message fails for its own reason: 302 and 100 name a missing room, 999 a
                 // missing author, and 101 a parent that is a reply. 101 stands third in the list
                 // but its line comes last, because replies are handled after top-level messages.
                 c.messages()->createOrUpdateTextMessages(TextMessageList(QList<TextMessage> {
                     message(302, kBob, kMissing), moved(kGeneralByAlice, kAlice, kMissing, 0),
                     moved(kGeneralByBob, kBob, kGeneral, kBobReply),
                     message(kMissing, kMissing, kGeneral)}));
             },
         // Top-level messages are taken first, the reply last.
         .events = {},
         .logs = {quoted("Room not found by roomId=999."), quoted("Room not found by roomId=999."),
                  quoted("User not found by userId=999."), topLevelExpected(kBobReply)}},
    };
}

// Deletion works from the leaves up, files before their message and replies before their parent,
// so that no listener meets a reply or file whose owner is already gone. The expected event order
// spells this out.
QList<Case> deletionCases()
{
    return {
        {.name = "a parent goes after its replies, each after its own files",
         .call = [](Context &c) { c.messages()->deleteTextMessage(kGeneralByAlice); },
         .events = {attachmentDeleted(kReplyFile, kBobReply), deleted(kBobReply, kGeneral),
                    deleted(kCarolReply, kGeneral), attachmentDeleted(kReport, kGeneralByAlice),
                    attachmentDeleted(kDraft, kGeneralByAlice), deleted(kGeneralByAlice, kGeneral)},
         .changedTables = kCascadeTables,
         .rowsQuery = kAttachments,
         .rows = {"2000|200"},
         .after =
             [](Context &c) {
                 // The rows query of this case looks at the attachments, where only file 2000 on
                 // message 200 is left, so the messages need a second query here.
                 EXPECT_EQ(c.fixture.rows(kMessages),
                           seededRowsWithout({kGeneralByAlice, kBobReply, kCarolReply}));
                 // COUNT(*) returns one row even for an empty table, so the expected result is a
                 // single "0" and not an empty list.
                 EXPECT_EQ(c.fixture.rows("SELECT COUNT(*) FROM ATTACHMENT_UPLOAD_TASK"),
                           QStringList {"0"});
                 EXPECT_EQ(c.fixture.rows("SELECT COUNT(*) FROM ATTACHMENT_DOWNLOAD_TASK"),
                           QStringList {"0"});
             }},
        {.name = "a missing message is not deleted",
         .call = [](Context &c) { c.messages()->deleteTextMessage(kMissing); },
         .events = {},
         .logs = {notFound(kMissing)}},
        {.name = "a user's messages go in id order",
         .call = [](Context &c) { c.messages()->deleteTextMessagesByUserId(kBob); },
         .events = {deleted(kGeneralByBob, kGeneral), attachmentDeleted(kReplyFile, kBobReply),
                    deleted(kBobReply, kGeneral), deleted(kPairReply, kPair)},
         .changedTables = kCascadeTables,
         .rowsQuery = kMessages,
         .rows = seededRowsWithout({kGeneralByBob, kBobReply, kPairReply})},
        {.name = "a room's messages go; replies already gone with their parent are logged",
         .call = [](Context &c) { c.messages()->deleteTextMessagesByRoomId(kGeneral); },
         .events = {attachmentDeleted(kReplyFile, kBobReply), deleted(kBobReply, kGeneral),
                    deleted(kCarolReply, kGeneral), attachmentDeleted(kReport, kGeneralByAlice),
                    attachmentDeleted(kDraft, kGeneralByAlice), deleted(kGeneralByAlice, kGeneral),
                    deleted(kGeneralByBob, kGeneral)},
         .logs = {notFound(kBobReply), notFound(kCarolReply)},
         .changedTables = kCascadeTables,
         .rowsQuery = kMessages,
         .rows = seededRowsWithout({kGeneralByAlice, kGeneralByBob, kBobReply, kCarolReply})},
        {.name = "an id range of a room goes, both ends included",
         .call =
             [](Context &c) {
                 // The range is 101 to 110. Both ends go, while 100 just below and 111 just above
                 // stay. Reply 110 can go alone because its parent 100 is left in place.
                 c.messages()->deleteTextMessagesByRoomIdAndTextMessageIdRange(
                     kGeneral, EntityIdRange(kGeneralByBob, kBobReply));
             },
         .events = {deleted(kGeneralByBob, kGeneral), attachmentDeleted(kReplyFile, kBobReply),
                    deleted(kBobReply, kGeneral)},
         .changedTables = kCascadeTables,
         .rowsQuery = kMessages,
         .rows = seededRowsWithout({kGeneralByBob, kBobReply})},
    };
}

// Two ways of recording reads are covered. setTextMessagesReadTimestamp writes given times and
// announces updated messages; the marking calls write the current time, add a local data item and
// announce the reader. In both, foreign and missing messages are logged and skipped while the
// remaining ones are still handled.
QList<Case> readCases()
{
    return {
        {.name = "read times are written into the reader's messages; a future time becomes now",
         .call =
             [](Context &c) {
                 // Reuses idBefore as the earliest time the call can see, so that the clamped
                 // value can be checked against a window instead of an exact time.
                 c.idBefore = QDateTime::currentMSecsSinceEpoch();
                 // Each entry shows another rule. 6000 lies in the past and is stored as given,
                 // the time one hour ahead becomes the current time, -5 becomes 0, and the missing
                 // message 999 is logged without stopping the other three.
                 c.messages()->setTextMessagesReadTimestamp(kBob,
                                                            {{kGeneralByAlice, 6000},
                                                             {kPairByAlice, c.idBefore + 3600000},
                                                             {kPairReply, -5},
                                                             {kMissing, 6000}});
             },
         .events = {updated({kGeneralByAlice, kPairByAlice, kPairReply})},
         .logs = {notFound(kMissing)},
         .changedTables = {"TEXT_MESSAGE"},
         .after =
             [](Context &c) {
                 EXPECT_EQ(readTime(c, kGeneralByAlice, kBob), 6000);
                 EXPECT_EQ(readTime(c, kPairReply, kBob), 0);
                 const qint64 future = readTime(c, kPairByAlice, kBob);
                 // The clock may advance during the call, so the value has to lie between the time
                 // before the call and the time now.
                 EXPECT_GE(future, c.idBefore);
                 EXPECT_LE(future, QDateTime::currentMSecsSinceEpoch());
             }},
        {.name = "read times in a room the reader is not in are refused",
         .call =
             [](Context &c) {
                 // Carol belongs to room 10 but not to room 20, where message 200 is. As no other
                 // message is left to update, no event is expected either.
                 c.messages()->setTextMessagesReadTimestamp(kCarol, {{kPairByAlice, 6000}});
             },
         .events = {},
         .logs = {kNotRelated}},
        {.name = "only existing messages of the reader's rooms are marked and recorded",
         .call =
             [](Context &c) {
                 // Mixes two valid messages with a foreign and a missing one. Only 101 and 110 may
                 // receive a read time and enter the record; the two others leave one log line
                 // each.
                 c.messages()->markTextMessagesAsRead(
                     {kGeneralByBob, kPairByAlice, kMissing, kBobReply}, kCarol);
             },
         .events = {readItemCreated(2), markedAsRead(kCarol)},
         .logs = {kNotRelated, notFound(kMissing)},
         .changedTables = {"TEXT_MESSAGE", "LOCAL_DATA_ITEM"},
         .after =
             [](Context &c) {
                 EXPECT_GT(readTime(c, kGeneralByBob, kCarol), 0);
                 EXPECT_GT(readTime(c, kBobReply, kCarol), 0);
                 EXPECT_EQ(readTime(c, kPairByAlice, kCarol), -1);
                 const LocalDataItemList items
                     = c.engine->localDataItemEngine()->selectLocalDataItemsByDataType(
                         LocalDataItemDataType::TextMessagesReadTimestamps, -1);
                 // One item of this type is there before the call and the new one follows it. The
                 // ASSERT ends the function on a wrong size, so that at(1) is never reached with
                 // an index out of range.
                 ASSERT_EQ(items.size(), 2);
                 EXPECT_EQ(items.at(1).dataAsTextMessagesReadTimestamps().keys(),
                           (QList<qint64> {kGeneralByBob, kBobReply}));
             }},
        {.name = "marks of nothing but foreign and missing messages announce nothing",
         .call =
             [](Context &c) {
                 // With no valid message left, neither the local data item nor the marked-as-read
                 // event may appear, unlike marking a whole room with nothing unread, which still
                 // announces the reader.
                 c.messages()->markTextMessagesAsRead({kPairByAlice, kMissing}, kCarol);
             },
         .events = {},
         .logs = {kNotRelated, notFound(kMissing)}},
        {.name = "an empty mark announces nothing",
         .call = [](Context &c) { c.messages()->markTextMessagesAsRead({}, kBob); },
         .events = {}},
        {.name = "everything unread in a room is marked for its member",
         .call
         = [](Context &c) { c.messages()->markAllTextMessagesInRoomAsRead(kGeneral, kCarol); },
         .events = {readItemCreated(2), markedAsRead(kCarol)},
         .changedTables = {"TEXT_MESSAGE", "LOCAL_DATA_ITEM"},
         .after =
             [](Context &c) {
                 // An absent room and a room with an empty list both pass, since value() falls
                 // back to an empty list. Either one means that carol has nothing unread there.
                 EXPECT_TRUE(c.messages()
                                 ->unreadTextMessagesSummaryByUserId(kCarol)
                                 .unreadTextMessageIdsByRoomId()
                                 .value(kGeneral)
                                 .isEmpty());
             }},
        {.name = "a room with nothing unread is still announced, without a record",
         .call = [](Context &c) { c.messages()->markAllTextMessagesInRoomAsRead(kPair, kBob); },
         .events = {markedAsRead(kBob)},
         .setUp = [](Context &c) { c.messages()->markAllTextMessagesInRoomAsRead(kPair, kBob); }},
        {.name = "a missing room is not marked",
         .call = [](Context &c) { c.messages()->markAllTextMessagesInRoomAsRead(kMissing, kBob); },
         .events = {},
         .logs = {quoted("Room not found by roomId=999.")}},
        {.name = "a room the reader is not in is not marked",
         .call = [](Context &c) { c.messages()->markAllTextMessagesInRoomAsRead(kPair, kCarol); },
         .events = {},
         .logs = {quoted("UserToRoomRelation not found by userId=3 and roomId=20.")}},
    };
}

TEST(TextMessageEngineContractTest, EveryOperationAnnouncesExactlyWhatItStored)
{
    // The setups and calls are stored as functions, so building the lists runs none of them. Each
    // runCase builds its own run, and cases do not affect one another.
    const QList<Case> cases = creationCases() + updateCases() + deletionCases() + readCases();
    for (const Case &c : cases) {
        expectStoragesAgree(c.name, [&](StorageKind kind) { return runCase(c, kind); });
    }
}

// A new message's debug lines, built only when they can be printed, come
// when the default category lets debug through and not when it does not,
// whether the message was stored or refused.
TEST(TextMessageEngineContractTest, NewMessageDebugLinesFollowTheDebugFilter)
{
    // A parent id of 0 stands for a message that is stored, and kPairByAlice for one that is
    // refused because that parent is in another room.
    struct Row
    {
        const char *name;
        bool isDebugEnabled;
        qint64 parentId;
        // Each line as its start and its end.
        QList<QPair<QString, QString>> lines;
    };
    // The elapsed time between start and end varies from run to run, so a line is matched by its
    // two fixed ends.
    const QPair<QString, QString> created {QStringLiteral("TextMessage created; elapsed= "),
                                           QStringLiteral(" milllis")};
    const QPair<QString, QString> processed {
        QStringLiteral("TextMessagesCreatedEngineEvent processed; elapsed= "),
        QStringLiteral(" milllis")};
    // The end is left empty, which any line satisfies, so only the start of this line is checked.
    const QPair<QString, QString> failed {QStringLiteral("doCreateTextMessage failed"), QString()};
    const QList<Row> rows = {
        {"stored, debug on", true, 0, {created, processed}},
        {"refused, debug on", true, kPairByAlice, {failed}},
        {"stored, debug off", false, 0, {}},
        {"refused, debug off", false, kPairByAlice, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EngineFixture fixture;
        seed::write(fixture.storage());
        // Filter rules apply to the whole process, so they are set just for the call and removed
        // right after it.
        QLoggingCategory::setFilterRules(row.isDebugEnabled
                                             ? QStringLiteral("default.debug=true")
                                             : QStringLiteral("default.debug=false"));
        // Starts after seeding, so lines logged while the fixture was being filled do not count.
        LogCapture log;
        const qint64 id = fixture.engine()->textMessageEngine()->createNewTextMessage(
            kCarol, kGeneral, row.parentId, TextMessageType::Regular, TextMarkupType::TextPlain,
            QStringLiteral("hello"), TextMessageProperties());
        // Has to come before the checks: the ASSERT below leaves the test on failure, and the
        // rules would then stay in force for the tests that follow.
        QLoggingCategory::setFilterRules(QString());
        // Ties the result to the row: a positive id if the message was stored, and -1 if it was
        // refused.
        EXPECT_EQ(id > 0, row.parentId == 0);
        const QStringList debugLines = log.messages(QtDebugMsg);
        // The sizes must agree before the loop, which uses one index for both lists. The refusal's
        // own critical line is not counted, because only debug messages are requested.
        ASSERT_EQ(debugLines.size(), row.lines.size()) << debugLines.join('\n').toStdString();
        for (qsizetype i = 0; i < debugLines.size(); ++i) {
            EXPECT_TRUE(debugLines[i].startsWith(row.lines[i].first))
                << debugLines[i].toStdString();
            EXPECT_TRUE(debugLines[i].endsWith(row.lines[i].second)) << debugLines[i].toStdString();
        }
    }
}

} // namespace
