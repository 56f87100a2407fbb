/*
 * Checks how the protocol's list readers treat whole, damaged, cut and oversized bytes. The first
 * four tests loop over the table from listForms(); the later ones build their own input for users,
 * import records, text messages under a budget and video frame layers. A form's read goes through
 * the closure made by readingList(), which starts from a sentinel list and reports an Outcome, so
 * one loop can judge lists of unrelated element types. Damaged input is put together from the
 * byte-level item helpers and cut where itemBounds() says an item ends. Logging is part of what is
 * checked, so the loops open a fresh LogCapture for each form or case.
 */
#include <functional>
#include <gtest/gtest.h>

#include "HeapPeak.h"
#include "LogCapture.h"
#include "SerializerTestItems.h"
#include "impl/AttachmentSerializer.h"
#include "impl/NetworkMessageUtil.h"
#include "impl/RoomSerializer.h"
#include "impl/SvcVideoFrameSerializer.h"
#include "impl/TextMessageSerializer.h"
#include "impl/UserSerializer.h"
#include "impl/UserSessionInfoSerializer.h"
#include "impl/UserToImportSerializer.h"

using namespace serializer_test_items;
using client_server_protocol::AttachmentSerializer;
using client_server_protocol::TextMessageSerializer;
using client_server_protocol::UserToImport;
using client_server_protocol_impl::NetworkMessageUtil;
using client_server_protocol_impl::RoomSerializer;
using client_server_protocol_impl::SvcVideoFrameSerializer;
using client_server_protocol_impl::UserSerializer;
using client_server_protocol_impl::UserSessionInfoSerializer;
using client_server_protocol_impl::UserToImportSerializer;

namespace {

// Result of one read, free of the list's type.
struct Outcome
{
    bool ok = false;
    // Also true after a success, where the output is meant to change; it tells something only when
    // ok is false.
    bool outputIntact = false;
    // Stays -1 after a failure, so a failed read cannot pass for an empty list, which gives 0.
    qsizetype count = -1; // elements read, on success
    QByteArray reencoded; // on success
};

using ReadList = std::function<Outcome(const QByteArray &)>;

// Reads into a list that holds one sentinel element.
template<typename List, typename Read, typename Write>
ReadList readingList(const List &sentinel, Read read, Write write)
{
    // Captures by copy, because the closure is kept in a ListForm and outlives the sentinel passed
    // in.
    return [=](const QByteArray &bytes) {
        // A new copy for each call, so one read cannot affect the next through its output.
        List out = sentinel;
        Outcome outcome;
        outcome.ok = read(bytes, &out);
        // Compares serialized forms, so a difference counts only if the writer puts it into the
        // bytes.
        outcome.outputIntact = outcome.ok || write(out) == write(sentinel);
        if (outcome.ok) {
            outcome.count = out.size();
            outcome.reencoded = write(out);
        }
        return outcome;
    };
}

// What a form's reader leaves in the log on failure: the reader's own text as the last critical
// line, one of two argument errors, or no message at all. expectLog() turns each value into
// checks.
enum class Logs { ReaderError, WrongArgs, Nothing };

// One row of the table. A new list type gets all four table-driven tests by adding a row in
// listForms().
struct ListForm
{
    const char *name;
    // The count matters: the damage test asserts four bounds, and the round trip expects three
    // elements back.
    QByteArray sample; // three elements
    ReadList read;
    Logs logs;
    // Size in memory, not in bytes sent. It decides whether the oversized count test applies, and
    // appears in the expected log line.
    qint64 elementSize;
};

TextMessage textMessage(qint64 id, const QString &text = QStringLiteral("text"))
{
    return TextMessage(id, 2, 3, 0, TextMessageType::Regular, TextMarkupType::TextPlain, text,
                       TextMessageProperties(), 10, 20);
}

User user(qint64 id)
{
    return User(id, QStringLiteral("user%1").arg(id), QString(), UserStatus::Active, false,
                UserProperties(), 1, 2);
}

// The last argument is an empty list, and the import test relies on that: it cuts off exactly one
// empty vector item from such a record.
UserToImport record(const QString &userName)
{
    return UserToImport(userName, QStringLiteral("pw"), UserStatus::Active, false, UserProperties(),
                        {1}, {});
}

// Builds the samples with the writers under test. Where the middle element is default-constructed,
// the round trip also shows that a null element keeps its place between two filled ones.
QList<ListForm> listForms()
{
    const Attachment attachment(11, 7, 3, AttachmentState::Initial, QStringLiteral("a.txt"), 1,
                                QByteArray("c"), AttachmentProperties(), 1, 2);
    const Room room(9, RoomType::Public, QStringLiteral("general"), RoomProperties(), 1, 2);
    const UserSessionInfo session(QByteArray(16, 'h'), 1, 2, ClientType::Web);
    const TextMessageList textMessages({textMessage(1), TextMessage(), textMessage(3)});
    return {
        {"text messages", TextMessageSerializer::toByteArray(textMessages),
         readingList(
             TextMessageList(textMessage(99)),
             [](const QByteArray &b, TextMessageList *o) {
                 return TextMessageSerializer::fromByteArray(b, o);
             },
             [](const TextMessageList &v) { return TextMessageSerializer::toByteArray(v); }),
         Logs::ReaderError, qint64(sizeof(TextMessage))},
        {"attachments",
         AttachmentSerializer::toByteArray(AttachmentList({attachment, Attachment(), attachment})),
         readingList(
             AttachmentList({attachment}),
             [](const QByteArray &b, AttachmentList *o) {
                 return AttachmentSerializer::fromByteArray(b, o);
             },
             [](const AttachmentList &v) { return AttachmentSerializer::toByteArray(v); }),
         Logs::ReaderError, qint64(sizeof(Attachment))},
        {"users", UserSerializer::toByteArray(UserList({user(1), User(), user(3)})),
         readingList(
             UserList({user(99)}),
             [](const QByteArray &b, UserList *o) { return UserSerializer::fromByteArray(b, o); },
             [](const UserList &v) { return UserSerializer::toByteArray(v); }),
         Logs::ReaderError, qint64(sizeof(User))},
        {"rooms", RoomSerializer::toByteArray(RoomList({room, Room(), room})),
         readingList(
             RoomList({room}),
             [](const QByteArray &b, RoomList *o) { return RoomSerializer::fromByteArray(b, o); },
             [](const RoomList &v) { return RoomSerializer::toByteArray(v); }),
         Logs::ReaderError, qint64(sizeof(Room))},
        {"session infos",
         UserSessionInfoSerializer::toByteArray(
             UserSessionInfoList({session, UserSessionInfo(), session})),
         readingList(
             UserSessionInfoList({session}),
             [](const QByteArray &b, UserSessionInfoList *o) {
                 return UserSessionInfoSerializer::fromByteArray(b, o);
             },
             [](const UserSessionInfoList &v) {
                 return UserSessionInfoSerializer::toByteArray(v);
             }),
         Logs::ReaderError, qint64(sizeof(UserSessionInfo))},
        {"entity pages",
         NetworkMessageUtil::toByteArray(EntityPageList(
             {EntityPage(1, 5, "a"), EntityPage(6, 9, "b"), EntityPage(10, 10, "c")})),
         readingList(
             EntityPageList({EntityPage(-1, -1, "s")}),
             [](const QByteArray &b, EntityPageList *o) {
                 return NetworkMessageUtil::fromByteArray(b, o);
             },
             [](const EntityPageList &v) { return NetworkMessageUtil::toByteArray(v); }),
         Logs::WrongArgs, qint64(sizeof(EntityPage))},
        {"memberships",
         NetworkMessageUtil::toByteArray(
             UserToRoomRelationList({UserToRoomRelation(1, 9, UserToRoomRelationProperties()),
                                     UserToRoomRelation(2, 9, UserToRoomRelationProperties()),
                                     UserToRoomRelation(1, 8, UserToRoomRelationProperties())})),
         readingList(
             UserToRoomRelationList({UserToRoomRelation(7, 7, UserToRoomRelationProperties())}),
             [](const QByteArray &b, UserToRoomRelationList *o) {
                 return NetworkMessageUtil::fromByteArray(b, o);
             },
             [](const UserToRoomRelationList &v) { return NetworkMessageUtil::toByteArray(v); }),
         Logs::WrongArgs, qint64(sizeof(UserToRoomRelation))},
        {"users to import",
         UserToImportSerializer::usersToByteArray(
             {record(QStringLiteral("a")), UserToImport(), record(QStringLiteral("c"))}),
         readingList(
             QList<UserToImport>({record(QStringLiteral("s"))}),
             [](const QByteArray &b, QList<UserToImport> *o) {
                 return UserToImportSerializer::usersFromByteArray(b, o);
             },
             [](const QList<UserToImport> &v) {
                 return UserToImportSerializer::usersToByteArray(v);
             }),
         Logs::Nothing, qint64(sizeof(UserToImport))},
    };
}

// Checks the log after a failed read. The readerError text is compared only for Logs::ReaderError;
// the other two kinds ignore it, since their readers do not report that text.
void expectLog(const ListForm &form, const LogCapture &log, const QString &readerError)
{
    const QStringList lines = log.messages(QtCriticalMsg);
    switch (form.logs) {
    case Logs::Nothing:
        EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join('\n').toStdString();
        break;
    case Logs::ReaderError:
        // ASSERT leaves this function at once, so last() is never called on an empty list. The
        // calling test goes on with its next case.
        ASSERT_FALSE(lines.isEmpty());
        // Only the last line is compared, because an element's own reader may have logged before
        // it. The text is expected in double quotes, as QDebug prints a QString.
        EXPECT_EQ(lines.last(), QLatin1Char('"') + readerError + QLatin1Char('"'));
        // The line names the list reader, not a helper it goes through.
        EXPECT_TRUE(log.entries().last().function.contains(QLatin1String("::fromByteArray(")))
            << log.entries().last().function.toStdString();
        break;
    case Logs::WrongArgs:
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.last() == QLatin1String("Cannot create args")
                    || lines.last().startsWith(QLatin1String("Wrong args: \"ArgList[")))
            << lines.last().toStdString();
        break;
    }
}

} // namespace

// Reads each sample and writes it again; equal bytes show that content, order and null elements
// survived.
TEST(SerializerListsTest, ListsTravelWholeAndInOrder)
{
    for (const ListForm &form : listForms()) {
        SCOPED_TRACE(form.name);
        LogCapture log;
        const Outcome outcome = form.read(form.sample);
        EXPECT_TRUE(outcome.ok);
        EXPECT_EQ(outcome.count, 3);
        EXPECT_EQ(outcome.reencoded.toHex(' '), form.sample.toHex(' '));

        // Zero bytes are a valid list with no elements, not an error. The read must succeed and
        // replace the sentinel with an empty list. The same log covers both reads.
        const Outcome empty = form.read(QByteArray());
        EXPECT_TRUE(empty.ok);
        EXPECT_EQ(empty.count, 0);
        EXPECT_TRUE(empty.reencoded.isEmpty());
        EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join('\n').toStdString();
    }
}

// Puts the damage after one good element, so a reader has already had something to store when it
// fails. It must still leave the output as it was.
TEST(SerializerListsTest, DamagedListsFailWholeAndKeepTheOutput)
{
    for (const ListForm &form : listForms()) {
        SCOPED_TRACE(form.name);
        const QList<qsizetype> bounds = itemBounds(form.sample);
        // Three items give four bounds: 0, the two inner borders and the total size. The at(1) and
        // at(2) below depend on this.
        ASSERT_EQ(bounds.size(), 4);
        const QByteArray first = form.sample.left(bounds.at(1));
        struct Case
        {
            const char *name;
            QByteArray bytes;
            // Empty where no exact text is fixed. Then some critical line is enough, or silence
            // for a Logs::Nothing form.
            QString readerError;
        };
        // The cases fail at different depths: the outer list does not parse, the second item has
        // the wrong type, its payload is no list, or its payload is a proper list of one Int64
        // that lacks the remaining fields.
        const Case cases[] = {
            {"no list", QByteArray("\xff", 1),
             QStringLiteral("Cannot create ArgList from QByteArray")},
            {"second item an Int64", first + int64(5) + form.sample.mid(bounds.at(2)),
             QStringLiteral("Cannot read QByteArray by index 1")},
            {"second item a String", first + string(QStringLiteral("x")),
             QStringLiteral("Cannot read QByteArray by index 1")},
            // The element's own reader fails; its line comes first.
            {"second element no list", first + bytes(QByteArray("\xff", 1)),
             QStringLiteral("Cannot create ArgList from QByteArray")},
            {"second element short", first + bytes(int64(1)), QString()},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            LogCapture log;
            const Outcome outcome = form.read(c.bytes);
            EXPECT_FALSE(outcome.ok);
            EXPECT_TRUE(outcome.outputIntact);
            if (!c.readerError.isEmpty()) {
                expectLog(form, log, c.readerError);
            } else if (form.logs != Logs::Nothing) {
                EXPECT_FALSE(log.messages(QtCriticalMsg).isEmpty());
            } else {
                EXPECT_TRUE(log.messages().isEmpty());
            }
        }
    }
}

// A list is just its items one after another, with no total in front. A cut on an item border
// therefore looks like a shorter valid list, while any other cut must fail.
TEST(SerializerListsTest, EveryTruncationFailsOrGivesAPrefix)
{
    for (const ListForm &form : listForms()) {
        SCOPED_TRACE(form.name);
        const QList<qsizetype> bounds = itemBounds(form.sample);
        // Leaves out length 0 and the full size, which the round trip test covers.
        for (qsizetype length = 1; length < form.sample.size(); ++length) {
            SCOPED_TRACE(length);
            LogCapture log;
            const Outcome outcome = form.read(form.sample.left(length));
            // The index of a bound equals the number of whole items before it. With three items of
            // 5 bytes the bounds are 0, 5, 10 and 15: a cut at 10 gives 2 elements, and a cut at 7
            // gives -1, so the read must fail.
            const qsizetype elements = bounds.indexOf(length);
            if (elements < 0) {
                EXPECT_FALSE(outcome.ok);
                EXPECT_TRUE(outcome.outputIntact);
                continue;
            }
            EXPECT_TRUE(outcome.ok);
            EXPECT_EQ(outcome.count, elements);
            EXPECT_EQ(outcome.reencoded, form.sample.left(length));
        }
    }
}

// Sends many tiny items that would grow into far larger elements, and expects refusal before
// memory is taken for them.
TEST(SerializerListsTest, CountsTheBytesCannotPayForFailBeforeBuilding)
{
    for (const ListForm &form : listForms()) {
        SCOPED_TRACE(form.name);
        // Empty items are the cheapest elements: five bytes each.
        const qint64 byteBudget = 16 * 5 + 64 * 1024 / 100000;
        // The budget is 80 bytes: 16 * 5, plus 65,536 / 100,000, which integer division makes 0.
        // For 500,000 bytes of input, 80-byte elements need 8,000,000 bytes, but 81-byte ones need
        // 8,100,000, more than 16 * 500,000 + 65,536 = 8,065,536.
        if (form.elementSize <= byteBudget) {
            continue; // such elements cannot outgrow their bytes
        }
        // Must stay equal to the divisor in byteBudget, or the skip above no longer matches the
        // input.
        const int count = 100000;
        ArgList args;
        for (int i = 0; i < count; ++i) {
            args.addByteArray(QByteArray());
        }
        const QByteArray hostile = args.toByteArray();
        LogCapture log;
        Outcome outcome;
        const long long peak = HeapPeak::measure([&] { outcome = form.read(hostile); });
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.outputIntact);
        const QString line = QStringLiteral("Too many list items: %1 of %2 bytes each in %3 bytes")
                                 .arg(count)
                                 .arg(form.elementSize)
                                 .arg(hostile.size());
        // Compares the whole list of critical lines, so an element error before or after the
        // refusal fails the test. The line is expected from every form that gets here, even one
        // marked Logs::Nothing.
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList({line}));
        if (HeapPeak::isAvailable()) {
            // For 500,000 bytes of input the limit is 9,048,576 bytes.
            EXPECT_LE(peak, 16LL * hostile.size() + 1024 * 1024);
        }
    }
}

// The counterpart of the refusal test: a long list of small but complete elements must pass.
TEST(SerializerListsTest, ListsOfSmallElementsWithinTheBoundAreRead)
{
    // The smallest users a peer can send, about fifty bytes each, far beyond
    // the fixed allowance: the bound must not touch real lists.
    const int count = 20000;
    ArgList args;
    for (int i = 0; i < count; ++i) {
        // The fields take 9 + 5 + 5 + 2 + 2 + 5 + 9 + 9 = 46 bytes, and the outer item adds a tag
        // and a length for 51. The 20,000 users make 1,020,000 bytes.
        args.addByteArray(int64(i) + string(QString()) + string(QString()) + int8(0)
                          + boolean(false) + bytes(QByteArray()) + int64(0) + int64(0));
    }
    const QByteArray written = args.toByteArray();
    LogCapture log;
    UserList read;
    bool ok = false;
    const long long peak
        = HeapPeak::measure([&] { ok = UserSerializer::fromByteArray(written, &read); });
    ASSERT_TRUE(ok);
    ASSERT_EQ(read.size(), count);
    // Ids count up from 0, so the last one, 19,999, shows that the end of the list was read in
    // place.
    EXPECT_EQ(read.last().userId(), count - 1);
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
    if (HeapPeak::isAvailable()) {
        EXPECT_LE(peak, 16LL * written.size() + 1024 * 1024);
    }
}

// Import records have a silent reader, so the cases can be told apart only by the result and the
// output list.
TEST(SerializerListsTest, ImportRecordsFailOnAnythingButWholeRecords)
{
    const QByteArray valid = UserToImportSerializer::userToByteArray(record(QStringLiteral("a")));
    QByteArray lacking = UserToImportSerializer::userToByteArray(record(QStringLiteral("b")));
    // An empty vector item is 5 bytes, a tag and a zero count. Cutting them leaves a list that
    // still parses but is one item short.
    lacking.chop(int64Vector({}).size());
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool ok;
        // Looked at only when ok is true; after a failure the sentinel is expected instead.
        QList<UserToImport> users;
    };
    const Case cases[] = {
        {"two records",
         bytes(valid) + bytes(valid),
         true,
         {record(QStringLiteral("a")), record(QStringLiteral("a"))}},
        {"an empty item is a null record",
         bytes(valid) + bytes(QByteArray()),
         true,
         {record(QStringLiteral("a")), UserToImport()}},
        {"no records", QByteArray(), true, {}},
        {"a record then an Int32", bytes(valid) + int32(7), false, {}},
        {"bytes that are no list", QByteArray::fromHex("ff"), false, {}},
        {"a record that is no list", bytes(valid) + bytes(QByteArray::fromHex("ff")), false, {}},
        {"second record lacks its last vector", bytes(valid) + bytes(lacking), false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const QList<UserToImport> sentinel({record(QStringLiteral("sentinel"))});
        QList<UserToImport> users = sentinel;
        EXPECT_EQ(UserToImportSerializer::usersFromByteArray(c.bytes, &users), c.ok);
        // Success replaces the sentinel rather than appending to it, so the case without records
        // must end with an empty list.
        EXPECT_EQ(users, c.ok ? c.users : sentinel);
        // Records hold passwords: nothing of them is logged.
        EXPECT_TRUE(log.messages().isEmpty());
    }
}

// The budgeted writer must stop at whole messages and report how many it wrote.
TEST(SerializerListsTest, TextMessagesUnderABudgetAreAPrefixThatFits)
{
    // Messages whose own bytes are exactly 4,000, each item 4,005 bytes.
    const qsizetype bare = TextMessageSerializer::toByteArray(textMessage(1, QString())).size();
    const QString text(4000 - bare, QLatin1Char('x'));
    const TextMessageList messages(
        {textMessage(1, text), textMessage(2, text), textMessage(3, text)});
    // The budgets below are worked out from this size, so the test stops here if it is off.
    ASSERT_EQ(TextMessageSerializer::toByteArray(messages.at(0)).size(), 4000);
    struct Case
    {
        const char *name;
        // Limit for the whole list, including the 5 bytes that wrap each message.
        int budget;
        int count;
    };
    // A budget of 8,000 holds one item of 4,005 bytes, as two need 8,010. The whole list takes
    // 12,015 bytes; with 12,014 the third message is dropped, not cut.
    const Case cases[] = {
        {"room for one", 8000, 1},
        {"room for none", 3000, 0},
        {"exactly the whole list", 3 * 4005, 3},
        {"one byte short of the whole list", 3 * 4005 - 1, 2},
        {"no limit", 2147483647, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int count = -1;
        const QByteArray written = TextMessageSerializer::toByteArray(messages, c.budget, &count);
        EXPECT_EQ(count, c.count);
        EXPECT_LE(written.size(), c.budget);
        EXPECT_EQ(written, TextMessageSerializer::toByteArray(messages.mid(0, c.count)));
        // The count pointer may be left out, and the bytes must not depend on it.
        EXPECT_EQ(TextMessageSerializer::toByteArray(messages, c.budget), written);
    }
}

// The layer count comes from the input, so it must neither size an allocation nor let missing
// layers pass.
TEST(SerializerListsTest, VideoFrameLayerCountsAreTrustedOnlyAsFarAsTheirItems)
{
    // One layer is three items: 9 + 5 + 7 = 21 bytes.
    const QByteArray layer = size(320, 180) + int32(1) + bytes("aa");
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool ok;
        qsizetype layers;
    };
    // With a count of 2, only a Size item follows the first layer, too little for a second one. A
    // count of -5 is accepted and behaves like 0.
    const Case cases[] = {
        {"count 2, one layer", int32(1) + boolean(true) + int32(2) + layer + size(640, 360), false,
         0},
        {"count 0, no layers", int32(1) + boolean(false) + int32(0) + size(640, 360), true, 0},
        {"negative count reads no layers", int32(1) + boolean(false) + int32(-5) + size(640, 360),
         true, 0},
        {"largest count, one layer",
         int32(1) + boolean(true) + int32(2147483647) + layer + size(1, 1), false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        SvcVideoFrame frame;
        bool ok = false;
        const long long peak = HeapPeak::measure(
            [&] { ok = SvcVideoFrameSerializer::fromByteArray(c.bytes, &frame); });
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(frame.isNull(), !c.ok);
        // Zero in the failing cases too: a layer read before the failure must not show up in the
        // frame.
        EXPECT_EQ(frame.layers().size(), c.layers);
        EXPECT_TRUE(log.messages().isEmpty());
        if (HeapPeak::isAvailable()) {
            // The largest count comes in 42 bytes, so the limit is 1,049,248 bytes; reserving room
            // for 2,147,483,647 layers would go far past it.
            EXPECT_LE(peak, 16LL * c.bytes.size() + 1024 * 1024);
        }
    }
}
