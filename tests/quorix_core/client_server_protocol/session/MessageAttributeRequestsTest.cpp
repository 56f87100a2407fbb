/*
 * Checks the wire bytes and debug text of the requests that change one attribute of a text
 * message, and how decoding treats bad items. The first test compares serialised messages with
 * fixed rows; the later ones mostly fill an ArgList by hand, hand it to decode with a message
 * code, and inspect the resulting message and log lines. The requests share one item order: Int32
 * request id, Int64 message id, then the new value. An enumeration number without a meaning falls
 * back to a default, while an item of the wrong type makes the whole read fail.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "GoldenRows.h"
#include "SetIssueAssigneesRequest.h"
#include "SetIssueStatusRequest.h"
#include "SetIssueTypeRequest.h"
#include "SetMeetingDateTimeDurationRequest.h"
#include "SetTextMessagePriorityRequest.h"
#include "SetTextMessageTypeRequest.h"
#include "SetTextMessageUserReactionRequest.h"

using namespace client_server_protocol;
using namespace session_test;

namespace {

// Expected text of a response that carries no error. The request id is fixed at 1, so a row using
// this has to build its response with id 1.
QString responseText(const char *name)
{
    return QString::fromLatin1(name) + "[requestId()=1, " + noError() + "]";
}

TEST(MessageAttributeRequestsTest, GoldenRows)
{
    // QDateTime::fromMSecsSinceEpoch yields local time, so the text depends on the time zone of
    // the machine. It is computed here because a literal would match in one zone and fail in
    // another.
    const QString meetingText = "DateTimeDuration[m_dateTimeUtcMillis=1000 ("
        + QDateTime::fromMSecsSinceEpoch(1000).toString(Qt::TextDate)
        + "), m_durationMillis=3600000]";
    // The hex starts with the message code, low byte first: 0801 is 0x0108, or 264. Then each item
    // has a type byte before its value, so message id 13 as Int64 reads 08 0d00000000000000. The
    // meeting value is one byte array of length 0x10 holding two Int64 figures, 1000 (e803) and
    // 3600000 (80ee36). A response without an error ends in a byte array of length zero. Labels
    // are part of the expected text: the reaction request prints m_requestId where the others
    // print requestId().
    const QList<GoldenRow> rows = {
        {"assignees", make<SetIssueAssigneesRequest>(1, 13, QVector<qint64> {1, 258}),
         "0801 0601000000 080d00000000000000 1202000000 0100000000000000 0201000000000000",
         "SetIssueAssigneesRequest[requestId()=1, m_textMessageId=13, "
         "m_issueAssigneesUserIds={1, 258}]"},
        {"assignees response", make<SetIssueAssigneesResponse>(1, ResponseError()),
         "0901 0601000000 1800000000", responseText("SetIssueAssigneesResponse")},
        {"issue type", make<SetIssueTypeRequest>(1, 13, IssueType::Bug),
         "1801 0601000000 080d00000000000000 0203",
         "SetIssueTypeRequest[requestId()=1, m_textMessageId=13, m_issueType.name()=Bug]"},
        {"issue type response", make<SetIssueTypeResponse>(1, ResponseError()),
         "1901 0601000000 1800000000", responseText("SetIssueTypeResponse")},
        {"issue status", make<SetIssueStatusRequest>(1, 13, IssueStatus::Declined),
         "1a01 0601000000 080d00000000000000 0207",
         "SetIssueStatusRequest[requestId()=1, m_textMessageId=13, "
         "m_issueStatus.name()=Declined]"},
        {"issue status response", make<SetIssueStatusResponse>(1, ResponseError()),
         "1b01 0601000000 1800000000", responseText("SetIssueStatusResponse")},
        {"meeting", make<SetMeetingDateTimeDurationRequest>(1, 13, DateTimeDuration(1000, 3600000)),
         "1c01 0601000000 080d00000000000000 1810000000 e803000000000000 80ee360000000000",
         "SetMeetingDateTimeDurationRequest[requestId()=1, m_textMessageId=13, "
         "m_meetingDateTimeDuration.toDebugString()="
             + meetingText + "]"},
        {"meeting response", make<SetMeetingDateTimeDurationResponse>(1, ResponseError()),
         "1d01 0601000000 1800000000", responseText("SetMeetingDateTimeDurationResponse")},
        {"priority", make<SetTextMessagePriorityRequest>(1, 13, TextMessagePriority::High),
         "1601 0601000000 080d00000000000000 0202",
         "SetTextMessagePriorityRequest[requestId()=1, m_textMessageId=13, "
         "m_textMessagePriority.name()=High]"},
        {"priority response", make<SetTextMessagePriorityResponse>(1, ResponseError()),
         "1701 0601000000 1800000000", responseText("SetTextMessagePriorityResponse")},
        {"message type", make<SetTextMessageTypeRequest>(1, 13, TextMessageType::Issue),
         "1401 0601000000 080d00000000000000 040001",
         "SetTextMessageTypeRequest[requestId()=1, m_textMessageId=13, "
         "m_textMessageType.name()=Issue]"},
        {"message type response", make<SetTextMessageTypeResponse>(1, ResponseError()),
         "1501 0601000000 1800000000", responseText("SetTextMessageTypeResponse")},
        {"reaction",
         make<SetTextMessageUserReactionRequest>(1, 13, QString::fromUtf8("\xf0\x9f\x91\x8d")),
         "1201 0601000000 080d00000000000000 1a04000000f09f918d",
         "SetTextMessageUserReactionRequest[m_requestId=1, m_textMessageId=13, "
         "m_reactionUnicodeText="
             + QString::fromUtf8("\xf0\x9f\x91\x8d") + "]"},
        {"reaction response", make<SetTextMessageUserReactionResponse>(1, ResponseError()),
         "1301 0601000000 1800000000", responseText("SetTextMessageUserReactionResponse")},
    };
    checkGoldenRows(rows);
}

// An unknown enumeration number does not reject the message. The field takes its default, one line
// is logged, and the rest of the message is kept.
TEST(MessageAttributeRequestsTest, EnumerationValues)
{
    struct Case
    {
        const char *name;
        qint16 code;
        bool wide; // Int16 item
        // Held as Int16 so that one table serves both widths; it is narrowed when the item is an
        // Int8.
        qint16 value;
        QString text; // the expected last pair
        QStringList lines;
    };
    // Rows sit on both sides of a limit: issue type 7 is known, 8 is not. Zero has no common
    // meaning, since it is unknown as an issue type but is Blocker as a priority. Message types
    // are spaced differently, with Issue at 256 (0001 in the golden row) and Meeting at 512, which
    // is why they need an Int16 and why 1 is unknown.
    const Case cases[] = {
        {"issue type 0", 280, false, 0, "m_issueType.name()=Task", {"Unexpected value: 0"}},
        {"issue type 8", 280, false, 8, "m_issueType.name()=Task", {"Unexpected value: 8"}},
        {"issue type 7", 280, false, 7, "m_issueType.name()=MergeRequest", {}},
        {"issue status 6", 282, false, 6, "m_issueStatus.name()=Backlog", {"Unexpected value: 6"}},
        {"issue status 7", 282, false, 7, "m_issueStatus.name()=Declined", {}},
        {"issue status -128",
         282,
         false,
         -128,
         "m_issueStatus.name()=Backlog",
         {"Unexpected value: -128"}},
        {"priority 6",
         278,
         false,
         6,
         "m_textMessagePriority.name()=Normal",
         {"Unexpected value: 6"}},
        {"priority 0", 278, false, 0, "m_textMessagePriority.name()=Blocker", {}},
        {"message type 1",
         276,
         true,
         1,
         "m_textMessageType.name()=Regular",
         {"Unexpected value: 1"}},
        {"message type 512", 276, true, 512, "m_textMessageType.name()=Meeting", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList args;
        args.addInt32(1);
        args.addInt64(13);
        // The width has to match what the code expects, or the read fails before the value
        // matters. The cast loses nothing for the narrow rows, whose values run from -128 to 8.
        c.wide ? args.addInt16(c.value) : args.addInt8(qint8(c.value));
        const Decoded d = decode(c.code, args);
        // An assertion and not an expectation, because the message is dereferenced below.
        ASSERT_TRUE(d.message);
        EXPECT_EQ(d.lines, c.lines);
        EXPECT_TRUE(d.message->toString().endsWith(c.text + "]"))
            << d.message->toString().toStdString();
        // The other width fails.
        ArgList other;
        other.addInt32(1);
        other.addInt64(13);
        // Swaps the widths, so a code that reads an Int8 gets an Int16 and the reverse. No default
        // steps in for this, unlike an unknown number of the right width.
        c.wide ? other.addInt8(1) : other.addInt16(1);
        const Decoded wrong = decode(c.code, other);
        EXPECT_FALSE(wrong.message);
        // Has to stop the test on a mismatch, since at(0) on an empty list is invalid.
        ASSERT_EQ(wrong.lines.size(), 2);
        EXPECT_EQ(wrong.lines.at(0), wrongArgs(other));
    }
}

// The meeting value has no fallback: bytes that do not form a DateTimeDuration fail the whole
// request.
TEST(MessageAttributeRequestsTest, MeetingValueRequired)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QStringList before; // lines ahead of "Wrong args:"
    };
    // A valid value takes 16 bytes, so 15 and 17 are the nearest wrong lengths and are reported by
    // length. Empty bytes fail as well, but without a length line, hence the empty list.
    const Case cases[] = {
        {"empty", QByteArray(), {}},
        {"15 bytes", QByteArray(15, '\1'), {"Wrong serializedForm.length() 15"}},
        {"17 bytes", QByteArray(17, '\1'), {"Wrong serializedForm.length() 17"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList args;
        args.addInt32(1);
        args.addInt64(13);
        args.addByteArray(c.bytes);
        const Decoded d = decode(284, args);
        EXPECT_FALSE(d.message);
        // Order matters in this comparison: the complaint about the value comes first, then the
        // argument list, then the class that could not be created.
        const QStringList expected = c.before
            + QStringList {wrongArgs(args), cannotCreate("SetMeetingDateTimeDurationRequest")};
        EXPECT_EQ(d.lines, expected);
    }
    // A null value is written as an empty item, which does not read back.
    const SetMeetingDateTimeDurationRequest unset(1, 13, DateTimeDuration());
    // Starts non-empty so that the check below proves getByteArray replaced the content. Index 2
    // is the meeting value, after the two ids.
    QByteArray written("x");
    ASSERT_TRUE(unset.toArgs().getByteArray(2, &written));
    EXPECT_TRUE(written.isEmpty());
    EXPECT_FALSE(decode(284, unset.toArgs()).message);
}

TEST(MessageAttributeRequestsTest, NullTextsAndReactionReads)
{
    LogCapture log;
    // Calling fromArgs directly with no items returns an object that can still be printed. It
    // shows request id 0, message id -1 and the same defaults that unknown enumeration numbers
    // get.
    EXPECT_EQ(SetIssueTypeRequest::fromArgs(ArgList()).toString(),
              "SetIssueTypeRequest[requestId()=0, m_textMessageId=-1, m_issueType.name()=Task]");
    EXPECT_EQ(SetIssueStatusRequest::fromArgs(ArgList()).toString(),
              "SetIssueStatusRequest[requestId()=0, m_textMessageId=-1, "
              "m_issueStatus.name()=Backlog]");
    EXPECT_EQ(SetTextMessagePriorityRequest::fromArgs(ArgList()).toString(),
              "SetTextMessagePriorityRequest[requestId()=0, m_textMessageId=-1, "
              "m_textMessagePriority.name()=Normal]");
    EXPECT_EQ(SetTextMessageTypeRequest::fromArgs(ArgList()).toString(),
              "SetTextMessageTypeRequest[requestId()=0, m_textMessageId=-1, "
              "m_textMessageType.name()=Regular]");
    EXPECT_EQ(SetMeetingDateTimeDurationRequest::fromArgs(ArgList()).toString(),
              "SetMeetingDateTimeDurationRequest[requestId()=0, m_textMessageId=-1, "
              "m_meetingDateTimeDuration.toDebugString()=DateTimeDuration[Null]]");
    // This class prints a bare Null marker in place of its fields, unlike the classes above.
    EXPECT_EQ(SetIssueAssigneesRequest::fromArgs(ArgList()).toString(),
              "SetIssueAssigneesRequest[Null]");

    struct Case
    {
        const char *name;
        std::function<void(ArgList &)> fill;
        bool ok;
        QStringList lines;
    };
    // An empty reaction is a valid value. Types are not converted: a byte array is refused for a
    // string, and 13 as an Int32 is refused for the Int64 message id. The index in the log line
    // counts from zero, and the inner quotes are part of the logged text.
    const Case cases[] = {
        {"empty reaction",
         [](ArgList &a) {
             a.addInt32(1);
             a.addInt64(13);
             a.addString("");
         },
         true,
         {}},
        {"reaction as ByteArray",
         [](ArgList &a) {
             a.addInt32(1);
             a.addInt64(13);
             a.addByteArray("x");
         },
         false,
         {"\"Cannot read QString by index 2\""}},
        {"id as Int32",
         [](ArgList &a) {
             a.addInt32(1);
             a.addInt32(13);
             a.addString("x");
         },
         false,
         {"\"Cannot read qint64 by index 1\""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArgList args;
        c.fill(args);
        const Decoded d = decode(274, args);
        EXPECT_EQ(bool(d.message), c.ok);
        // A failed reaction read names the item that could not be read, then the class. There is
        // no argument list line here, unlike the enumeration and meeting requests.
        const QStringList expected = c.ok
            ? c.lines
            : c.lines + QStringList {cannotCreate("SetTextMessageUserReactionRequest")};
        EXPECT_EQ(d.lines, expected);
        if (c.ok) {
            // Reached for the empty reaction, where the text has to come back empty.
            EXPECT_TRUE(as<SetTextMessageUserReactionRequest>(d)->reactionUnicodeText().isEmpty());
        }
    }
}

} // namespace
