/*
 * Pins the wire bytes and debug texts of the call, presence, idle state and screen sharing
 * messages, and what decoding does with bytes that depart from them. One table pairs each built
 * message with its hex and text; the other feeds altered bytes to the decoder and lists the text
 * and log lines expected.
 */
#include <gtest/gtest.h>

#include "MessageRows.h"
#include "ScreenSharingFinishedEvent.h"
#include "SetIdleStateRequest.h"
#include "SetPresenceStatusRequest.h"
#include "StartCallRequest.h"
#include "UserIntercomSummariesRequest.h"

using namespace client_server_protocol;
using namespace message_rows;

namespace {

// Text of a default ResponseError, which the rows below write as a byte array of length zero, 18
// 00000000.
const QString kNoError
    = QStringLiteral("error()=ResponseError[m_errorCode.name()=NoError, m_errorText=]");

TEST(CallPresenceMessagesTest, GoldenRows)
{
    // The type comes first, low byte first: d600 is 214. Then each item has a tag: 01 bool, 02 one
    // byte, 06 Int32, 08 Int64, 18 byte array, 1a string. An error is packed inside a byte array:
    // 0a000000 announces ten bytes, two for the code (02 01) and eight for the text (tag, four
    // length bytes, abc).
    checkGolden({
        golden(StartCallRequest(1, QByteArray::fromHex("01abff"), 9, 5),
               "d600 06 01000000 18 03000000 01abff 08 0900000000000000 08 0500000000000000",
               QStringLiteral("StartCallRequest[requestId()=1, m_callId=01abff, m_roomId=9, "
                              "m_calleeUserId=5]")),
        golden(StartCallResponse(1, ResponseError(QStringLiteral("abc"))),
               "d700 06 01000000 18 0a000000 0201 1a 03000000 616263",
               QStringLiteral("StartCallResponse[requestId()=1, error()=ResponseError[m_errorCode."
                              "name()=CommonError, m_errorText=abc]]")),
        golden(SetPresenceStatusRequest(2, PresenceStatus::BusyMeeting), "0e01 06 02000000 02 07",
               QStringLiteral(
                   "SetPresenceStatusRequest[requestId()=2, m_presenceStatus.name()=BusyMeeting]")),
        golden(SetPresenceStatusResponse(2, ResponseError()), "0f01 06 02000000 18 00000000",
               QStringLiteral("SetPresenceStatusResponse[requestId()=2, %1]").arg(kNoError)),
        golden(SetIdleStateRequest(3, true), "0c01 06 03000000 01 01",
               QStringLiteral("SetIdleStateRequest[requestId()=3, m_isIdleState=true]")),
        golden(SetIdleStateRequest(4, false), "0c01 06 04000000 01 00",
               QStringLiteral("SetIdleStateRequest[requestId()=4, m_isIdleState=false]")),
        golden(SetIdleStateResponse(3, ResponseError()), "0d01 06 03000000 18 00000000",
               QStringLiteral("SetIdleStateResponse[requestId()=3, %1]").arg(kNoError)),
        golden(UserIntercomSummariesRequest(4), "9300 06 04000000",
               QStringLiteral("UserIntercomSummariesRequest[requestId()=4]")),
        // No request id in front of the two ids.
        golden(ScreenSharingFinishedEvent(9, 5), "8800 08 0900000000000000 08 0500000000000000",
               QStringLiteral("ScreenSharingFinishedEvent[m_roomId=9, m_screenPublisherUserId=5]")),
    });
}

TEST(CallPresenceMessagesTest, StatusFallbackAndWrongTypes)
{
    // An unknown value and a wrong type end differently. Status 4 has the right one-byte tag, so
    // the request is still made, with Undefined and one log line. In the other two rows the items
    // parse but a tag does not fit, so no request is made and two lines are logged, the arguments
    // first.
    checkDepartures({
        {"presence 4",
         &decodeWithDecoder,
         "0e01 06 02000000 02 04",
         QStringLiteral(
             "SetPresenceStatusRequest[requestId()=2, m_presenceStatus.name()=Undefined]"),
         {"Unexpected intValue: 4"}},
        {"presence as Int32",
         &decodeWithDecoder,
         "0e01 06 02000000 06 02000000",
         {},
         {R"(Wrong args: "ArgList[Int32:2, Int32:2]")",
          "Cannot create SetPresenceStatusRequest from QByteArray"}},
        {"call id as a text",
         &decodeWithDecoder,
         "d600 06 01000000 1a 03000000 616263 08 0900000000000000 08 0500000000000000",
         {},
         {R"(Wrong args: "ArgList[Int32:1, String[abc], Int64:9, Int64:5]")",
          "Cannot create StartCallRequest from QByteArray"}},
    });
}

} // namespace
