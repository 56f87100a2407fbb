/*
 * Pins how requests to create, update, delete, broadcast, nudge, clear and mark as read become
 * bytes, are read back and are printed. The first test compares whole messages with fixed hex and
 * text. The others mostly build an ArgList by hand in the reader's item order and pass it with a
 * numeric message code to decode, which yields the message and the lines logged on the way. Two
 * outcomes are kept apart: unknown enumeration values and unreadable recipients are replaced while
 * the message survives, but missing items, wrong item types or mismatched list lengths give no
 * message.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include <limits>

#include "BroadcastTextMessageRequest.h"
#include "ClearChatHistoryRequest.h"
#include "CreateTextMessageRequest.h"
#include "DeleteTextMessageRequest.h"
#include "GoldenRows.h"
#include "SendNudgeRequest.h"
#include "SetTextMessagesReadTimestampsRequest.h"
#include "UpdateTextMessageRequest.h"

using namespace client_server_protocol;
using namespace session_test;

namespace {

// The ends of qint64 serve as range bounds and as ages, where a plain subtraction from the current
// time could overflow.
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// A row holds a label, the message, its bytes in hex and its toString text. The bytes start with
// the message code, low byte first, so c600 is 198. Then come the items, a type byte followed by
// the value: 0601000000 is the Int32 request id 1, and 080c00000000000000 is the Int64 room id 12.
// Strings and byte arrays put a four-byte length before their content, so the text hi becomes 1a
// 02000000 6869. Changing the order or type of an item breaks its row.
TEST(TextMessageEditingTest, GoldenRows)
{
    // A request made from an age prints both ends of its range as the epoch, because the age
    // itself is not part of the text.
    const QString epoch = "Jan 1, 1970 00:00:00";
    // Both ways to clear fill the same three Int64 items: age, start, end. A range sets the age to
    // -1, which is eight ff bytes, and writes 1000 as e803 and 61000 as 48ee. An age of 3600000 is
    // written as 80ee36 with both range items zero. A successful response carries its error as an
    // empty byte array, while the error with the text gone becomes a nested list of 11 bytes, 2
    // for the code and 9 for the text.
    const QList<GoldenRow> rows = {
        {"create",
         make<CreateTextMessageRequest>(1, 12, 0, TextMessageType::Issue,
                                        TextMarkupType::TextMarkdown, "hi", QByteArray("\1\2\3")),
         "c600 0601000000 080c00000000000000 080000000000000000 040001 0203 1a020000006869 "
         "1803000000010203",
         "CreateTextMessageRequest[requestId()=1, m_roomId=12, m_parentTextMessageId=0, "
         "m_textMessageType.name()=Issue, m_textMarkupType.name()=TextMarkdown, m_text=hi, "
         "m_properties.length()=3]"},
        {"update",
         make<UpdateTextMessageRequest>(1, 13, TextMessageType::Meeting, TextMarkupType::TextPlain,
                                        "", QByteArray()),
         "c800 0601000000 080d00000000000000 040002 0201 1a00000000 1800000000",
         "UpdateTextMessageRequest[requestId()=1, m_textMessageId=13, "
         "m_textMessageType.name()=Meeting, m_textMarkupType.name()=TextPlain, m_text=, "
         "m_properties.size()=0]"},
        {"delete", make<DeleteTextMessageRequest>(1, 13), "ca00 0601000000 080d00000000000000",
         "DeleteTextMessageRequest[m_textMessageId=13]"},
        {"delete response", make<DeleteTextMessageResponse>(1, ResponseError()),
         "cb00 0601000000 1800000000",
         "DeleteTextMessageResponse[requestId()=1, " + noError() + "]"},
        {"nudge", make<SendNudgeRequest>(1, 12, QVector<qint64> {1, 258}),
         "e500 0601000000 080c00000000000000 1202000000 0100000000000000 0201000000000000",
         "SendNudgeRequest[requestId()=1, m_roomId=12, m_userIds={1, 258}]"},
        {"nudge response", make<SendNudgeResponse>(1, ResponseError("gone")),
         "e600 0601000000 180b000000 0201 1a04000000676f6e65",
         "SendNudgeResponse[requestId()=1, error()=ResponseError[m_errorCode.name()=CommonError, "
         "m_errorText=gone]]"},
        {"clear by range", make<ClearChatHistoryRequest>(1, 12, TimeRange(1000, 61000)),
         "6801 0601000000 080c00000000000000 08ffffffffffffffff 08e803000000000000 "
         "0848ee000000000000",
         "ClearChatHistoryRequest[m_roomId=12, m_topLevelTextMessageCreatedTimeRange=Jan 1, 1970 "
         "00:00:01 - Jan 1, 1970 00:01:01]"},
        {"clear by age", make<ClearChatHistoryRequest>(1, 12, qint64(3600000)),
         "6801 0601000000 080c00000000000000 0880ee360000000000 080000000000000000 "
         "080000000000000000",
         "ClearChatHistoryRequest[m_roomId=12, m_topLevelTextMessageCreatedTimeRange=" + epoch
             + " - " + epoch + "]"},
        {"clear response", make<ClearChatHistoryResponse>(1, ResponseError()),
         "6901 0601000000 1800000000",
         "ClearChatHistoryResponse[requestId()=1, " + noError() + "]"},
        {"broadcast",
         make<BroadcastTextMessageRequest>(1, TextMessageBroadcastRecipients({1}, false, {}, true),
                                           TextMessageType::Regular, TextMarkupType::TextPlain,
                                           "hi", QByteArray()),
         "6401 0601000000 1816000000 12010000000100000000000000 0100 1200000000 0101 040000 0201 "
         "1a020000006869 1800000000",
         "BroadcastTextMessageRequest[requestId()=1, "
         "m_recipients=TextMessageBroadcastRecipients[m_userIdsToSendTo={1}, "
         "m_isSendToAllUsers=false, m_roomIdsToSendTo={}, m_isSendToAllRooms=true], "
         "m_textMessageType.name()=Regular, m_textMarkupType.name()=TextPlain, m_text=hi, "
         "m_properties.length()=0]"},
        {"broadcast response", make<BroadcastTextMessageResponse>(1, ResponseError()),
         "6501 0601000000 1800000000",
         "BroadcastTextMessageResponse[requestId()=1, " + noError() + "]"},
        {"read times",
         make<SetTextMessagesReadTimestampsRequest>(1, QVector<qint64> {1, 258},
                                                    QVector<qint64> {5, 6}),
         "e800 0601000000 1202000000 0100000000000000 0201000000000000 1202000000 "
         "0500000000000000 0600000000000000",
         "SetTextMessagesReadTimestampsRequest[requestId()=1, m_textMessageIds.size()=2, "
         "m_readTimestamps.size()=2]"},
        {"read times response", make<SetTextMessagesReadTimestampsResponse>(1, ResponseError()),
         "e900 0601000000 1800000000",
         "SetTextMessagesReadTimestampsResponse[requestId()=1, " + noError() + "]"},
    };
    checkGoldenRows(rows);
}

// A type or markup number outside the known values does not fail the read; it is logged and
// replaced by Regular or TextPlain. On the wire Regular is 0, Issue is 256 and Meeting is 512, so
// type 1 is unknown. TextPlain is 1, so markup 0 is unknown too, although it ends up as TextPlain.
TEST(TextMessageEditingTest, EnumerationsOutsideTheirTables)
{
    struct Case
    {
        const char *name;
        qint16 type;
        qint8 markup;
        TextMessageType expectedType;
        TextMarkupType expectedMarkup;
        // The expected log lines are in reading order, the type's before the markup's.
        QStringList lines;
    };
    const Case cases[] = {
        {"type 1, markup 0",
         1,
         0,
         TextMessageType::Regular,
         TextMarkupType::TextPlain,
         {"Unexpected value: 1", "Unexpected value: 0"}},
        {"type -1, markup 6",
         -1,
         6,
         TextMessageType::Regular,
         TextMarkupType::TextPlain,
         {"Unexpected value: -1", "Unexpected value: 6"}},
        {"in the tables", 512, 5, TextMessageType::Meeting, TextMarkupType::TextLatex, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A create request is read as request id, room id, parent message id, type, markup, text
        // and properties. The type is an Int16 and the markup an Int8, so the case fields have
        // those widths.
        ArgList create;
        create.addInt32(1);
        create.addInt64(2);
        create.addInt64(3);
        create.addInt16(c.type);
        create.addInt8(c.markup);
        create.addString("t");
        create.addByteArray("p");
        const Decoded d = decode(198, create);
        // This has to stop the test on failure, since the following lines dereference the message.
        ASSERT_TRUE(as<CreateTextMessageRequest>(d));
        EXPECT_EQ(as<CreateTextMessageRequest>(d)->textMessageType(), c.expectedType);
        EXPECT_EQ(as<CreateTextMessageRequest>(d)->textMarkupType(), c.expectedMarkup);
        EXPECT_EQ(d.lines, c.lines);

        // The same two numbers go through the broadcast reader, which must fall back in the same
        // way. The recipients are an empty byte array, which reads without a log line, so the
        // expected lines stay just those of the two enumerations.
        ArgList broadcast;
        broadcast.addInt32(1);
        broadcast.addByteArray({});
        broadcast.addInt16(c.type);
        broadcast.addInt8(c.markup);
        broadcast.addString("t");
        broadcast.addByteArray("p");
        const Decoded b = decode(356, broadcast);
        ASSERT_TRUE(as<BroadcastTextMessageRequest>(b));
        EXPECT_EQ(as<BroadcastTextMessageRequest>(b)->textMessageType(), c.expectedType);
        EXPECT_EQ(as<BroadcastTextMessageRequest>(b)->textMarkupType(), c.expectedMarkup);
        EXPECT_EQ(b.lines, c.lines);
    }
}

// The read times are an optional third item, but if times are given there must be one per message
// id. With three ids, 0 or 3 times are accepted, while 2 or 4 fail the whole read.
TEST(TextMessageEditingTest, ReadTimestampLists)
{
    struct Case
    {
        const char *name;
        // Appends the item under test after the request id and the three message ids; the first
        // case appends nothing.
        std::function<void(ArgList &)> third;
        bool ok;
        qsizetype times;
        const char *line; // the first line of a failure; null for "Wrong args:"
    };
    const Case cases[] = {
        {"two items", [](ArgList &) {}, true, 0, nullptr},
        {"empty third item", [](ArgList &a) { a.addInt64Vector({}); }, true, 0, nullptr},
        {"one time per id",
         [](ArgList &a) {
             a.addInt64Vector({4, 5, 6});
         },
         true, 3, nullptr},
        {"two times for three ids",
         [](ArgList &a) {
             a.addInt64Vector({4, 5});
         },
         false, 0, "Wrong readTimestamps size"},
        {"four times for three ids",
         [](ArgList &a) {
             a.addInt64Vector({4, 5, 6, 7});
         },
         false, 0, "Wrong readTimestamps size"},
        {"third item of another type", [](ArgList &a) { a.addByteArray({}); }, false, 0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList args;
        args.addInt32(1);
        args.addInt64Vector({1, 2, 3});
        c.third(args);
        const Decoded d = decode(232, args);
        if (!c.ok) {
            EXPECT_FALSE(d.message);
            // A length mismatch logs its own reason, while a wrong item type logs the general line
            // with the arguments. The line saying that the message cannot be created comes second
            // in both cases.
            EXPECT_EQ(d.lines,
                      (QStringList {c.line ? QString(c.line) : wrongArgs(args),
                                    cannotCreate("SetTextMessagesReadTimestampsRequest")}));
            continue;
        }
        const auto *request = as<SetTextMessagesReadTimestampsRequest>(d);
        ASSERT_TRUE(request);
        EXPECT_TRUE(d.lines.isEmpty());
        EXPECT_EQ(request->textMessageIds(), QVector<qint64>({1, 2, 3}));
        EXPECT_EQ(request->readTimestamps().size(), c.times);
        // The third item is always written, an empty list included.
        const ArgList written = request->toArgs();
        ASSERT_EQ(written.count(), 3);
        // Starts with one stray element, so that a getter which left the vector untouched would
        // show up as size 1 instead of passing for an empty list.
        QVector<qint64> times {9};
        EXPECT_TRUE(written.getInt64Vector(2, &times));
        EXPECT_EQ(times.size(), c.times);
    }
    // An empty id list with no times reads; an empty list with times does not.
    ArgList empty;
    // One time for zero ids breaks the equal-length rule just as 2 times for 3 ids do; an empty id
    // list does not switch the check off.
    empty.addInt32(1);
    empty.addInt64Vector({});
    empty.addInt64Vector({1});
    EXPECT_FALSE(decode(232, empty).message);
}

// The age item decides how the request is understood. With -1 the two range items count; with the
// other values tried, 3600000 and -2, the range is null and the items are ignored. So an age of
// 3600000 with 5 and 9 behind it does not give the range 5 to 9.
TEST(TextMessageEditingTest, ClearChatHistoryWays)
{
    // Builds the five items in reading order: request id, room id, age, range start, range end.
    auto payload = [](qint64 age, qint64 start, qint64 end) {
        ArgList args;
        args.addInt32(1);
        args.addInt64(12);
        args.addInt64(age);
        args.addInt64(start);
        args.addInt64(end);
        return args;
    };
    struct Case
    {
        const char *name;
        ArgList args;
        // When this is true, start and end are not compared.
        bool rangeNull;
        qint64 start;
        qint64 end;
    };
    // The range is taken without a check of its order or size: 0 to 0 is not null, 9 to 5 stays
    // reversed, and the full width of qint64 is accepted.
    const Case cases[] = {
        {"age with range items", payload(3600000, 5, 9), true, 0, 0},
        {"range 0 to 0", payload(-1, 0, 0), false, 0, 0},
        {"range reversed", payload(-1, 9, 5), false, 9, 5},
        {"widest range", payload(-1, kMin, kMax), false, kMin, kMax},
        {"age -2", payload(-2, 1, 1), true, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded d = decode(360, c.args);
        const auto *request = as<ClearChatHistoryRequest>(d);
        ASSERT_TRUE(request);
        EXPECT_TRUE(d.lines.isEmpty());
        EXPECT_EQ(request->topLevelTextMessageCreatedTimeRange().isNull(), c.rangeNull);
        // With the range in use, the conversion hands back the sent bounds unchanged, even
        // reversed ones.
        if (!c.rangeNull) {
            EXPECT_EQ(request->topLevelTextMessageMinAgeMillis(), -1);
            EXPECT_EQ(request->toLocalTimeTopLevelTextMessageCreatedTimeRange(),
                      TimeRange(c.start, c.end));
        }
        // Printing any range is defined behaviour.
        EXPECT_TRUE(request->toString().startsWith("ClearChatHistoryRequest[m_roomId=12, "));
        // The first case sends this number as its age, so its absence shows that the age is left
        // out of the text.
        EXPECT_FALSE(request->toString().contains("3600000"));
    }
    // Four of the five items: a missing range end fails the read and is not filled in with a
    // default.
    const Decoded wrong = decode(360, [] {
        ArgList args;
        args.addInt32(1);
        args.addInt64(12);
        args.addInt64(-1);
        args.addInt64(0);
        return args;
    }());
    EXPECT_FALSE(wrong.message);
}

// An age becomes a range when the conversion is called: it starts at 0, the epoch, and ends at the
// current time minus the age. If the clock stood at 10000000, an age of one hour would give 0 to
// 6400000.
TEST(TextMessageEditingTest, ClearingRangeFromAnAge)
{
    const qint64 hour = 3600000;
    struct Case
    {
        const char *name;
        qint64 age;
        // The end is now minus the age, or this bound when that leaves the
        // range of qint64.
        std::optional<qint64> saturated;
    };
    // Subtracting the smallest age would carry the end past the largest qint64, so it stops at
    // kMax. The largest age still fits, because the current time minus kMax is a negative number
    // within range, and the end then lies before the start. An age of -2 puts the end two
    // milliseconds after now.
    const Case cases[] = {
        {"an hour", hour, std::nullopt},     {"zero", 0, std::nullopt},
        {"largest age", kMax, std::nullopt}, {"smallest age", kMin, kMax},
        {"age -2", -2, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ClearChatHistoryRequest request(1, 12, c.age);
        // The clock is read on both sides of the conversion, because the moment at which the
        // conversion reads it is not known. The end must lie between before minus the age and
        // after minus the age.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        LogCapture log;
        const TimeRange range = request.toLocalTimeTopLevelTextMessageCreatedTimeRange();
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        EXPECT_TRUE(log.messages().isEmpty());
        ASSERT_FALSE(range.isNull());
        EXPECT_EQ(range.startUtcMillis(), 0);
        // The saturated case is compared by value, since before - c.age would itself overflow for
        // kMin.
        if (c.saturated) {
            EXPECT_EQ(range.endUtcMillis(), *c.saturated);
        } else {
            EXPECT_GE(range.endUtcMillis(), before - c.age);
            EXPECT_LE(range.endUtcMillis(), after - c.age);
        }
        EXPECT_FALSE(range.toString().isEmpty());
    }
    // Neither way given, and the null request.
    LogCapture log;
    // A null range leaves the request with neither an age nor a range, which is logged once and
    // gives a null range.
    EXPECT_TRUE(ClearChatHistoryRequest(1, 12, TimeRange())
                    .toLocalTimeTopLevelTextMessageCreatedTimeRange()
                    .isNull());
    EXPECT_EQ(log.messages(), QStringList {"No source of truth"});
    // Emptied so that the count below covers just the failed read and the conversion after it. The
    // conversion of a null request adds no line of its own.
    log.clear();
    ArgList bad;
    bad.addInt32(1);
    EXPECT_TRUE(ClearChatHistoryRequest::fromArgs(bad)
                    .toLocalTimeTopLevelTextMessageCreatedTimeRange()
                    .isNull());
    EXPECT_EQ(log.messages().size(), 1); // the read's own "Wrong args:"
}

// Recipients travel as a list of their own inside one byte array: user ids, the flag for all
// users, room ids, the flag for all rooms. In the golden broadcast row that is 13 + 2 + 5 + 2 = 22
// bytes. When these bytes cannot be read, the recipients become null and the reason is logged, but
// the request itself is still read.
TEST(TextMessageEditingTest, BroadcastRecipientBytes)
{
    struct Case
    {
        const char *name;
        QByteArray recipients;
        QStringList lines;
    };
    // Holds just the first of the four items, so reading breaks off at index 1, the flag for all
    // users.
    ArgList shortRecipients;
    shortRecipients.addInt64Vector({1});
    const Case cases[] = {
        {"empty", QByteArray(), {}},
        {"no list", "\xff", {"\"Cannot create ArgList from QByteArray\""}},
        {"two of four items", shortRecipients.toByteArray(), {"\"Cannot read bool by index 1\""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList args;
        args.addInt32(1);
        args.addByteArray(c.recipients);
        // Type 0 and markup 1 are known values, so no enumeration line mixes with the expected
        // ones.
        args.addInt16(0);
        args.addInt8(1);
        args.addString("t");
        args.addByteArray({});
        const Decoded d = decode(356, args);
        const auto *request = as<BroadcastTextMessageRequest>(d);
        ASSERT_TRUE(request);
        EXPECT_TRUE(request->recipients().isNull());
        EXPECT_EQ(d.lines, c.lines);
        // Preset so that the emptiness below proves that the getter wrote to it. Null recipients
        // go out as an empty byte array, so the damaged bytes are not passed on.
        QByteArray written("x");
        ASSERT_TRUE(request->toArgs().getByteArray(1, &written));
        EXPECT_TRUE(written.isEmpty());
    }
}

} // namespace
