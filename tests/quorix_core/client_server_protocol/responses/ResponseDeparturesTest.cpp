/*
 * Decodes hand-written frames that depart from the regular layout and pins what comes out: the
 * text of the message, or no message, together with the lines logged on the way. The table-driven
 * tests pass their cases to checkCases, which decodes each frame under a LogCapture and compares.
 * The later tests work on objects directly, for enumerations, writers, dropped error items and the
 * null objects of fromArgs. A frame is a two-byte message type followed by tagged items, and
 * wrongArgsLine relies on this to rebuild the line that a reader logs about its items.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../ProtocolTestPrinters.h"
#include "AppendAttachmentChunkError.h"
#include "AppendAttachmentChunkResponse.h"
#include "AttachmentChunkRequest.h"
#include "CreateAttachmentResponse.h"
#include "CreatePrivateRoomResponse.h"
#include "CreatePublicRoomResponse.h"
#include "CreateTextMessageResponse.h"
#include "LogCapture.h"
#include "NetworkMessage.h"
#include "PingScoresResponse.h"
#include "PingTimesResponse.h"
#include "SetAttachmentFileChecksumRequest.h"
#include "SetAttachmentThumbnailRequest.h"
#include "TextMessageIdToLastModifiedResponse.h"
#include "UpdateAttachmentStateRequest.h"
#include "UpdateTextMessageResponse.h"
#include "UserPictureResponse.h"
#include "serialization/ArgList.h"

using namespace client_server_protocol;

namespace {

// Text of a ResponseError that carries no error; the expected texts embed it where a response
// prints its error.
const QString kNoError = QStringLiteral("ResponseError[m_errorCode.name()=NoError, m_errorText=]");
// Stands for the line the payload's own "Wrong args:" gives, and for any one
// line of a nested reader.
const QString kWrongArgs = QStringLiteral("<wrong args>");
// It still counts towards the number of lines, so a nested reader that logs one line more or less
// fails the case.
const QString kAnyLine = QStringLiteral("<any line>");

// Skips the two type bytes, parses the rest and quotes the item list's own text. The frame e700
// 080100000000000000 gives: Wrong args: "ArgList[Int64:1]".
QString wrongArgsLine(const QByteArray &messageBytes)
{
    ArgList args;
    // The top-level items must parse here, so kWrongArgs suits frames that are sound as a list of
    // items but do not fit their message.
    EXPECT_TRUE(ArgList::fromByteArray(messageBytes.mid(2), &args));
    return QStringLiteral("Wrong args: \"%1\"").arg(args.toString());
}

struct Case
{
    const char *name;
    // Hex digits, with blanks between the items. The first four digits are the message type.
    QByteArray hex;
    // Empty: the payload does not read.
    QString text;
    // Lines in the order they are logged, without the closing "Cannot create" line, which
    // checkCases adds itself when text is empty.
    QStringList lines;
};

// A departure read through the decoder: the message it gives (by its text)
// or none, and the log lines in their order.
void checkCases(const QList<Case> &cases)
{
    // An ASSERT that fails in this loop returns from checkCases, so the remaining cases of the
    // same table are not run. SCOPED_TRACE names the case that was reached.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // fromHex skips blanks wherever they stand, so they only group the digits for the reader
        // and do not affect the bytes.
        const QByteArray bytes = QByteArray::fromHex(c.hex);
        QStringList expected;
        for (const QString &line : c.lines) {
            // The placeholder is resolved per frame, since the line quotes the items of that
            // frame.
            expected << (line == kWrongArgs ? wrongArgsLine(bytes) : line);
        }
        if (c.text.isEmpty()) {
            // The decoder reports a payload it cannot read after the reader's own lines, and names
            // the message by the type found in the frame.
            expected << QStringLiteral("Cannot create %1 from QByteArray")
                            .arg(NetworkMessage::type(bytes).name());
        }
        // Opened only after the expected lines are complete, because building them parses the same
        // bytes and whatever that logs must not be counted.
        LogCapture log;
        std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(bytes));
        // Taken before toString is called below, so the comparison covers the decoding alone.
        QStringList lines = log.messages();
        // Must hold before the loop, which uses one index for both lists. The logged lines are
        // printed on failure, as a differing count alone would not show which line is extra.
        ASSERT_EQ(lines.size(), expected.size()) << lines.join("\n").toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (expected.at(i) != kAnyLine) {
                EXPECT_EQ(lines.at(i), expected.at(i));
            }
        }
        if (c.text.isEmpty()) {
            EXPECT_FALSE(message);
        } else {
            ASSERT_TRUE(message);
            EXPECT_EQ(message->toString(), c.text);
        }
    }
}

// The ping readers are lenient: once the request id is an Int32, damaged data shortens or empties
// the result. Two things still reject the message: a request id of another type and, for scores, a
// records item that is missing or no ByteArray. Tags used here are 06 for Int32, 08 for Int64, 0e
// for a list of Int16, 18 for ByteArray and 1a for String.
TEST(ResponseDeparturesTest, PingResponsesReadDamagedDataWithoutFailing)
{
    // A score record has 12 bytes: an eight-byte user id, then latency and jitter with two each.
    // Length 0x19 is 25, so two records are read and the last byte ff is dropped. Ping times come
    // in pairs of id and list; a mistyped id counts as 0 and a mistyped list as empty. If both
    // items of a pair are mistyped, reading stops, which is why user 6 is missing from that case.
    // The token response is stricter, as its item may be empty but not absent.
    checkCases({
        {"scores: 25 bytes give two records, the same user's later one first",
         "9600 0601000000 1819000000 0300000000000000 0a00 0200 0300000000000000 1e00 0500 ff",
         "PingScoresResponse[requestId()=1, error()=" + kNoError
             + ", 3=PingScore[m_latencyInMillis=30, m_jitterInMillis=5], "
               "3=PingScore[m_latencyInMillis=10, m_jitterInMillis=2]]",
         {}},
        {"scores: empty records",
         "9600 0601000000 1800000000",
         "PingScoresResponse[requestId()=1, error()=" + kNoError + "]",
         {}},
        {"scores: records item missing", "9600 0601000000", "", {kWrongArgs}},
        {"scores: records item a String", "9600 0601000000 1a00000000", "", {kWrongArgs}},
        {"times: request id alone",
         "9800 0602000000",
         "PingTimesResponse[requestId()=2, error()=" + kNoError + ", m_pingTimes=PingTimes[]]",
         {}},
        {"times: a user id without times",
         "9800 0602000000 080500000000000000",
         "PingTimesResponse[requestId()=2, error()=" + kNoError + ", m_pingTimes=PingTimes[5={}]]",
         {}},
        {"times: a String id",
         "9800 0602000000 1a0100000061 0e010000000700",
         "PingTimesResponse[requestId()=2, error()=" + kNoError + ", m_pingTimes=PingTimes[0={7}]]",
         {}},
        {"times: an Int64 id and an Int8 for the times",
         "9800 0602000000 080900000000000000 0201",
         "PingTimesResponse[requestId()=2, error()=" + kNoError + ", m_pingTimes=PingTimes[9={}]]",
         {}},
        {"times: reading stops at a pair of two mistyped items",
         "9800 0602000000 080500000000000000 0e010000000100 0201 0101 080600000000000000",
         "PingTimesResponse[requestId()=2, error()=" + kNoError + ", m_pingTimes=PingTimes[5={1}]]",
         {}},
        {"times: a last lone mistyped item still gives an entry",
         "9800 0602000000 080500000000000000 0e010000000100 0201",
         "PingTimesResponse[requestId()=2, error()=" + kNoError
             + ", m_pingTimes=PingTimes[0={}, 5={1}]]",
         {}},
        {"times: two sessions of one user, the later one first",
         "9800 0602000000 080500000000000000 0e010000000100 080500000000000000 0e010000000200",
         "PingTimesResponse[requestId()=2, error()=" + kNoError
             + ", m_pingTimes=PingTimes[5={2}, 5={1}]]",
         {}},
        {"times: request id of another type",
         "9800 0802000000000000000 80500000000000000",
         "",
         {kWrongArgs}},
        {"token: empty",
         "f400 0603000000 1800000000",
         "RenewWebApiAccessTokenResponse[requestId()=3, error()=" + kNoError
             + ", m_webApiAccessToken.size()=0]",
         {}},
        {"token: missing", "f400 0603000000", "", {kWrongArgs}},
    });
}

// Unlike the ping data, a damaged map rejects the whole answer, and the nested reader logs its
// line before the payload's own. An empty map is a valid answer. The range is not put in order: 9
// and 2 come back as 9..2.
TEST(ResponseDeparturesTest, SyncAnswersRejectDamagedMaps)
{
    // An id-to-time entry takes 16 bytes, eight for the id and eight for the time, so lengths 0x18
    // (24) and 0x14 (20) do not divide evenly and are refused. A checksum map is a nested list of
    // id and checksum items, so a single Int64 leaves a pair unfinished; that case logs two "Wrong
    // args" lines, the first about the nested items and the second about the payload. Surplus
    // items behind a complete nudge are ignored.
    checkCases({
        {"id-to-time map of 24 bytes",
         "3c00 0604000000 080100000000000000 080200000000000000 080300000000000000 1818000000"
         "000000000000000000000000000000000000000000000000",
         "",
         {"Invalid byteArray.length(): 24", kWrongArgs}},
        {"id-to-time map empty, range kept as sent",
         "3c00 0604000000 080100000000000000 080900000000000000 080200000000000000 1800000000",
         "TextMessageIdToLastModifiedResponse[requestId()=4, error()=" + kNoError
             + ", m_roomId=1, m_requestedTextMessageIdRange=EntityIdRange[9..2], "
               "m_textMessageIdToLastModifiedMap=EntityIdToLastModifiedMap[]]",
         {}},
        {"attachment id-to-time map of 20 bytes",
         "4200 0604000000 080100000000000000 080200000000000000 080300000000000000 1814000000"
         "0000000000000000000000000000000000000000",
         "",
         {"Invalid byteArray.length(): 20", kWrongArgs}},
        {"checksum map with an odd item count",
         "3800 0605000000 1809000000 080100000000000000",
         "",
         {"Wrong args: \"ArgList[Int64:1]\"", kWrongArgs}},
        {"checksum map empty",
         "3e00 0605000000 1800000000",
         "AttachmentSummaryChecksumsResponse[m_requestId=5, m_error=" + kNoError
             + ", m_roomIdToChecksumMap{}]",
         {}},
        {"page list holding an empty page",
         "4000 0609000000 080100000000000000 1805000000 1800000000",
         "",
         {kAnyLine, kAnyLine, kWrongArgs}},
        {"attachment list bytes that are no list",
         "7300 0608000000 1801000000ff",
         "",
         {kAnyLine, kWrongArgs}},
        {"nudge with a surplus item",
         "e700 080100000000000000 080200000000000000 0601000000",
         "NudgeEvent[m_roomId=1, m_senderUserId=2]",
         {}},
        {"nudge without its sender", "e700 080100000000000000", "", {kWrongArgs}},
    });
}

// An optional item may be absent, but if it is present it must have the right type: a chunk length
// sent as Int64 rejects the request and does not fall back to the default. A number of the right
// type but outside its table is accepted, logged and replaced by a fallback value.
TEST(ResponseDeparturesTest, TransferMessagesOptionalItemsAndOutcomes)
{
    // Without a length item the chunk request asks for 1024000 bytes; with 0600100000 it asks for
    // 4096. The outcome is a signed byte, so ff is reported as -1. An absent outcome means Ok,
    // while an unknown one must become UnknownError, or a failed append would look like a success.
    // A malformed error item is logged and read as no error, whereas malformed attachment bytes
    // reject the message.
    checkCases({
        {"chunk request of three items: the default length",
         "2a00 060a000000 080100000000000000 080200000000000000",
         "AttachmentChunkRequest[requestId()=10, m_attachmentId=1, m_dataChunkOffset=2, "
         "m_dataChunkLength=1024000]",
         {}},
        {"chunk request with its length and a surplus item",
         "2a00 060a000000 080100000000000000 080200000000000000 0600100000 1a00000000",
         "AttachmentChunkRequest[requestId()=10, m_attachmentId=1, m_dataChunkOffset=2, "
         "m_dataChunkLength=4096]",
         {}},
        {"chunk request with an Int64 length",
         "2a00 060a000000 080100000000000000 080200000000000000 080010000000000000",
         "",
         {kWrongArgs}},
        {"append outcome absent: Ok",
         "2800 060b000000 1800000000 080100000000000000",
         "AppendAttachmentChunkResponse[requestId()=11, m_attachmentId=1, m_error.name()=Ok]",
         {}},
        {"append outcome 7: unknown, never Ok",
         "2800 060b000000 1800000000 080100000000000000 0207",
         "AppendAttachmentChunkResponse[requestId()=11, m_attachmentId=1, "
         "m_error.name()=UnknownError]",
         {"Unexpected value: 7"}},
        {"append outcome -1",
         "2800 060b000000 1800000000 080100000000000000 02ff",
         "AppendAttachmentChunkResponse[requestId()=11, m_attachmentId=1, "
         "m_error.name()=UnknownError]",
         {"Unexpected value: -1"}},
        {"append outcome as Int16",
         "2800 060b000000 1800000000 080100000000000000 040100",
         "",
         {kWrongArgs}},
        {"append without its attachment id", "2800 060b000000 1800000000", "", {kWrongArgs}},
        {"state number outside the table",
         "4a00 060c000000 080100000000000000 0202",
         "UpdateAttachmentStateRequest[requestId()=12, m_attachmentId=1, "
         "m_attachmentState.name()=Initial]",
         {"Unexpected intValue: 2"}},
        {"created attachment with a malformed error item",
         "7100 0607000000 1801000000ff 1800000000",
         "CreateAttachmentResponse[requestId()=7, error()=" + kNoError
             + ", m_attachment=Attachment[Null]]",
         {"Invalid serializedResponseError"}},
        {"created attachment bytes that are no list",
         "7100 0607000000 1800000000 1801000000ff",
         "",
         {kAnyLine, kWrongArgs}},
        {"checksum request without its checksum",
         "0a01 0601000000 080100000000000000",
         "",
         {kWrongArgs}},
    });
}

// Pins where similar responses differ in strictness. A private room response without a usable id
// still reads and gives -1, while a public room response without its id is refused. Both need the
// error item. Nested bytes that are no item list reject the message in the list, user and picture
// cases alike.
TEST(ResponseDeparturesTest, RoomUserAndPermissionResponses)
{
    // Picture status 9 lies outside the table and becomes StatusNotModified with a logged line,
    // and the message still reads. The second picture checksum may be absent, which gives an empty
    // one, but a String in its place is refused. With empty picture data the properties bytes abcd
    // are not interpreted: the properties come out empty and nothing is logged. The properties
    // item itself must still be there.
    checkCases({
        {"rooms without memberships item", "6100 0602000000 1800000000", "", {kWrongArgs}},
        {"rooms bytes that are no list",
         "6100 0602000000 1801000000ff 1800000000",
         "",
         {kAnyLine, kWrongArgs}},
        {"memberships bytes that are no list",
         "6100 0602000000 1800000000 1801000000ff",
         "",
         {kAnyLine, kWrongArgs}},
        {"private room: head alone",
         "bb00 0608000000 1800000000",
         "CreatePrivateRoomResponse[requestId()=8, error()=" + kNoError + ", m_createdRoomId=-1]",
         {}},
        {"private room: String id",
         "bb00 0608000000 1800000000 1a0100000031",
         "CreatePrivateRoomResponse[requestId()=8, error()=" + kNoError + ", m_createdRoomId=-1]",
         {}},
        {"private room: error item missing", "bb00 0608000000", "", {kWrongArgs}},
        {"public room: head alone", "b500 0608000000 1800000000", "", {kWrongArgs}},
        {"picture status 9 with a null picture",
         "1400 0601000000 0209 080700000000000000 1800000000",
         "UserPictureResponse[requestId()=1, error()=" + kNoError
             + ", displayName(m_status)=StatusNotModified, m_userId=7, "
               "m_userPicture=UserPicture[Null]]",
         {"Unexpected statusValue: 9"}},
        {"picture status 9 with picture bytes that are no list",
         "1400 0601000000 0209 080700000000000000 1801000000ff",
         "",
         {kAnyLine, kWrongArgs}},
        {"picture checksums: the second absent",
         "1200 0601000000 18010000000a",
         "UserPicturesChecksumResponse[requestId()=1, error()=" + kNoError
             + ", m_byMutualRoomsUserPicturesChecksum=0a, m_allUserPicturesChecksum=]",
         {}},
        {"picture checksums: request id alone", "1200 0601000000", "", {kWrongArgs}},
        {"picture checksums: the second a String",
         "1200 0601000000 18010000000a 1a00000000",
         "",
         {kWrongArgs}},
        {"set picture without its properties item",
         "b000 0601000000 080700000000000000 1800000000",
         "",
         {kWrongArgs}},
        {"set picture: empty picture, properties bytes ignored",
         "b000 0601000000 080700000000000000 1800000000 1802000000abcd",
         "SetUserPictureRequest[m_userId=7, m_userPictureData.size()=0, "
         "m_userPictureProperties=UserPictureProperties[]]",
         {}},
        {"created user ends after the error", "5b00 0601000000 1800000000", "", {kWrongArgs}},
        {"created user bytes that are no list",
         "5b00 0601000000 1800000000 1801000000ff",
         "",
         {kAnyLine, kWrongArgs}},
        {"password response with an Int32 id",
         "6c00 0601000000 1800000000 0607000000",
         "",
         {kWrongArgs}},
        {"private room permissions missing", "3301 0601000000", "", {kWrongArgs}},
        {"user list bytes that are no list",
         "6400 0601000000 1801000000ff",
         "",
         {kAnyLine, kWrongArgs}},
    });
}

// Presence data is cut into fixed records, intercom data into groups of five items. Leftover
// presence bytes are ignored, but an incomplete or mistyped intercom group rejects the whole
// response, including the groups before it.
TEST(ResponseDeparturesTest, PresenceAndIntercom)
{
    // One complete group: the user id 7 as Int64 and four empty Int64 lists (tag 12, count 0).
    const QString group7 = "080700000000000000 1200000000 1200000000 1200000000 1200000000";
    // A presence record has nine bytes, the user id and one status byte. Length 0x13 is 19, so two
    // records are read and the final ff is dropped; status 4 is unknown and reads as Undefined,
    // status 3 as Away. For intercom, zero groups is a valid answer, while one group and three
    // further items leave a second group two items short.
    checkCases({
        {"presence: 19 bytes, status 4",
         "0f00 0601000000 1813000000 010000000000000004 "
         "020000000000000003 ff",
         "PresenceStatusesResponse[m_requestId=1, m_error=" + kNoError
             + ", m_onlineStatuses={1:Undefined, 2:Away}]",
         {"Unexpected intValue: 4"}},
        {"presence: empty map",
         "0f00 0601000000 1800000000",
         "PresenceStatusesResponse[m_requestId=1, m_error=" + kNoError + ", m_onlineStatuses={}]",
         {}},
        {"presence: map missing", "0f00 0601000000", "", {kWrongArgs}},
        {"intercom: no summaries",
         "9400 0601000000",
         "UserIntercomSummariesResponse[m_requestId=1, m_error=" + kNoError
             + ", m_userIntercomSummaries={}]",
         {}},
        {"intercom: a whole group and three items of another",
         QByteArray("9400 0601000000 ") + group7.toLatin1()
             + " 080800000000000000 1200000000 1200000000",
         "",
         {kWrongArgs}},
        {"intercom: a group with an Int32 user id",
         "9400 0601000000 0607000000 1200000000 1200000000 1200000000 1200000000",
         "",
         {kWrongArgs}},
        {"intercom: a group with a String room list",
         "9400 0601000000 080700000000000000 1200000000 1a00000000 1200000000 1200000000",
         "",
         {kWrongArgs}},
        {"set intercom summary without its last list",
         "1001 0601000000 1200000000 1200000000 1200000000",
         "",
         {kWrongArgs}},
    });
}

// The error item of these two responses is never the peer's to set.
TEST(ResponseDeparturesTest, DroppedErrorItemsReadAsNoError)
{
    // A well-formed error item of nine bytes: 0203 is the code ServerError as Int8, and the String
    // item holds "db". Being valid, it shows that the error is dropped on purpose and not because
    // it could not be parsed.
    const QByteArray serverError = "18090000000203 1a020000006462";
    const QByteArray hexes[] = {
        "7100 0607000000 " + serverError + " 1800000000",
        "2800 060b000000 " + serverError + " 080100000000000000 0201",
    };
    // The loop variable holds the digits and not the bytes, which is why the check on the type
    // further down compares against the text "28".
    for (const QByteArray &hex : hexes) {
        SCOPED_TRACE(hex.constData());
        LogCapture log;
        std::unique_ptr<NetworkMessage> message(
            NetworkMessage::createFromByteArray(QByteArray::fromHex(hex)));
        ASSERT_TRUE(message);
        // A malformed error item in such a message logs a line; a valid one is passed over
        // silently.
        EXPECT_TRUE(log.messages().isEmpty());
        // error() belongs to Response, so the decoded message is cast first, and the ASSERT stops
        // the test before a null pointer could be used.
        const auto *response = dynamic_cast<Response *>(message.get());
        ASSERT_TRUE(response);
        EXPECT_EQ(response->error(), ResponseError());
        // Written again, the error item is empty.
        EXPECT_EQ(message->toArgs().count(), hex.startsWith("28") ? 4 : 3);
        QByteArray errorItem;
        // The error item has index 1, directly behind the request id. It keeps its place even when
        // empty, so the items after it do not move.
        EXPECT_TRUE(message->toArgs().getByteArray(1, &errorItem));
        EXPECT_TRUE(errorItem.isEmpty());
    }
}

// Calls the conversions directly with numbers inside and outside their tables. Two kinds of
// fallback are pinned: name functions return the number as text, and conversions from int return a
// fixed value. Both log the unexpected number.
TEST(ResponseDeparturesTest, EnumerationsOutsideTheirTables)
{
    // Hides the Case of the surrounding namespace, since these rows hold a call and not a frame.
    struct Case
    {
        const char *name;
        // A function and not a finished result, so that the call runs inside the loop while a
        // LogCapture is open. Evaluated while the table is built, its log lines would be missed.
        std::function<QString()> call;
        QString result;
        QStringList lines;
    };
    // Outcome 6 is itself UnknownError and part of the table, so converting it logs nothing. The
    // number 1000 gives the same name but leaves a line, and only that line tells the two apart.
    const Case cases[] = {
        {"chunk outcome name of 9",
         [] { return AppendAttachmentChunkError(AppendAttachmentChunkError::Value(9)).name(); },
         "9",
         {"Unexpected m_value: 9"}},
        {"chunk outcome from 6",
         [] { return AppendAttachmentChunkError::fromInt(6).name(); },
         "UnknownError",
         {}},
        {"chunk outcome from 0",
         [] { return AppendAttachmentChunkError::fromInt(0).name(); },
         "Ok",
         {}},
        {"chunk outcome from 1000",
         [] { return AppendAttachmentChunkError::fromInt(1000).name(); },
         "UnknownError",
         {"Unexpected value: 1000"}},
        {"picture status display name of 5",
         [] { return UserPictureResponse::displayName(UserPictureResponse::Status(5)); },
         "5",
         {"Unexpected status: 5"}},
        {"picture status from 2",
         [] { return UserPictureResponse::displayName(UserPictureResponse::castToStatus(2)); },
         "CreatedOrUpdated",
         {}},
        {"picture status from -3",
         [] { return UserPictureResponse::displayName(UserPictureResponse::castToStatus(-3)); },
         "StatusNotModified",
         {"Unexpected statusValue: -3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // The call has to come before the comparison of the lines, which are a product of it.
        EXPECT_EQ(c.call(), c.result);
        EXPECT_EQ(log.messages(), c.lines);
    }
}

// What the writers put out beyond the golden rows: a null range travels as
// 0 and 0 and reads back as a range; ping sessions of one user come back
// reversed.
TEST(ResponseDeparturesTest, WritersOfRangesAndRepeatedUsers)
{
    // Request id 1, room 2, a range without bounds and an empty map.
    const TextMessageIdToLastModifiedResponse nullRange(1, 2, EntityIdRange(),
                                                        EntityIdToLastModifiedMap());
    const QByteArray bytes = nullRange.toByteArray();
    EXPECT_EQ(bytes.toHex(),
              QByteArray("3c00"
                         "0601000000"
                         "080200000000000000"
                         "080000000000000000"
                         "080000000000000000"
                         "1800000000"));
    std::unique_ptr<NetworkMessage> decoded(NetworkMessage::createFromByteArray(bytes));
    ASSERT_TRUE(decoded);
    const auto &range = static_cast<TextMessageIdToLastModifiedResponse &>(*decoded)
                            .requestedTextMessageIdRange();
    // The wire has no mark for a null range, so a receiver cannot tell it from 0..0. Code that
    // depends on isNull must not expect it to survive a round trip.
    EXPECT_FALSE(range.isNull());
    EXPECT_EQ(range, EntityIdRange(0, 0));

    QMultiMap<qint64, PingScore> scores;
    // QMultiMap lists the values of a key with the latest insertion first, so user 4 gives (2,2)
    // and then (1,1).
    scores.insert(4, PingScore(1, 1));
    scores.insert(4, PingScore(2, 2));
    const PingScoresResponse written(3, scores);
    std::unique_ptr<NetworkMessage> read(
        NetworkMessage::createFromByteArray(written.toByteArray()));
    ASSERT_TRUE(read);
    const QList<PingScore> back = static_cast<PingScoresResponse &>(*read).pingScores().values(4);
    // The writer sends (2,2) first and the reader inserts in the order received, so (1,1) is
    // inserted last and now comes first. A second round trip would turn the order back again.
    EXPECT_EQ(back, (QList<PingScore> {PingScore(1, 1), PingScore(2, 2)}));
    // Shows the order before sending, so the reversal is seen to come from the round trip.
    EXPECT_EQ(scores.values(4), (QList<PingScore> {PingScore(2, 2), PingScore(1, 1)}));
}

// The null objects that fromArgs gives for a payload that does not read:
// their texts, and the field values their readers fall back to.
TEST(ResponseDeparturesTest, NullObjects)
{
    LogCapture log;
    const ArgList empty;
    struct Case
    {
        QString text;
        QString expected;
    };
    const auto thumbnail = SetAttachmentThumbnailRequest::fromArgs(empty);
    const auto checksum = SetAttachmentFileChecksumRequest::fromArgs(empty);
    const auto chunk = AttachmentChunkRequest::fromArgs(empty);
    const auto publicRoom = CreatePublicRoomResponse::fromArgs(empty);
    const auto privateRoom = CreatePrivateRoomResponse::fromArgs(empty);
    const auto created = CreateTextMessageResponse::fromArgs(empty);
    const auto updated = UpdateTextMessageResponse::fromArgs(empty);
    const auto picture = UserPictureResponse::fromArgs(empty);
    const auto state = UpdateAttachmentStateRequest::fromArgs(empty);
    const auto append = AppendAttachmentChunkResponse::fromArgs(empty);
    // The fallbacks differ by field: ids created by the server become -1, while the attachment ids
    // shown here become 0. The chunk length is 0 and not the 1024000 used when only the length
    // item is absent. The append outcome of a null object is Ok, so Ok alone does not prove that
    // an outcome was received.
    const Case cases[] = {
        {thumbnail.toString(),
         "SetAttachmentThumbnailRequest[isNull()=true, requestId()=0, "
         "m_attachmentId=0, m_thumbnailImageData.length()=0]"},
        {checksum.toString(),
         "SetAttachmentFileChecksumRequest[isNull()=true, requestId()=0, "
         "m_attachmentId=0, m_attachmentFileChecksum=]"},
        {chunk.toString(), "AttachmentChunkRequest[Null]"},
        {QString::number(chunk.dataChunkLength()), "0"},
        {QString::number(publicRoom.createdRoomId()), "-1"},
        {QString::number(privateRoom.createdRoomId()), "-1"},
        {QString::number(created.createdTextMessageId()), "-1"},
        {QString::number(updated.updatedTextMessageId()), "-1"},
        {UserPictureResponse::displayName(picture.status()), "StatusNotModified"},
        {state.attachmentState().name(), "Initial"},
        {append.appendAttachmentChunkError().name(), "Ok"},
        {append.toString(), "AppendAttachmentChunkResponse[Null]"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.text, c.expected);
    }
    // The two text message responses are covered above through their id of -1 and do not appear in
    // this check.
    EXPECT_TRUE(thumbnail.isNull() && checksum.isNull() && chunk.isNull() && publicRoom.isNull()
                && privateRoom.isNull() && picture.isNull() && state.isNull() && append.isNull());
}

} // namespace
