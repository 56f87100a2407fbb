/*
 * Runs checks that apply across the session messages instead of to one class. The first test goes
 * through a macro list of classes, fills their numeric fields with the limits of their types and
 * sends them through bytes and back. The second turns sample requests into error responses, checks
 * that clones match, and pins down two responses with special reading rules. MessageCodec supplies
 * the samples and the field descriptions, so fields are reached through member pointers and not by
 * name.
 */
#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

#include "AttachmentIdToLastModifiedRequest.h"
#include "AttachmentPagesRequest.h"
#include "AttachmentSummaryChecksumsRequest.h"
#include "AttachmentsRequest.h"
#include "BroadcastTextMessageRequest.h"
#include "ClearChatHistoryRequest.h"
#include "CreateAttachmentRequest.h"
#include "CreateTextMessageRequest.h"
#include "DeleteAttachmentRequest.h"
#include "DeleteServerCrashReportsRequest.h"
#include "DeleteTextMessageRequest.h"
#include "DeleteUserSessionRequest.h"
#include "GoldenRows.h"
#include "HandshakeRequest.h"
#include "HandshakeResponse.h"
#include "InitConnectionRequest.h"
#include "InitConnectionResponse.h"
#include "LatestTextMessagesInRoomRequest.h"
#include "LatestTextMessagesInRoomResponse.h"
#include "LoginRequest.h"
#include "PingRequest.h"
#include "PingResponse.h"
#include "PingScoresRequest.h"
#include "PingTimesRequest.h"
#include "RenameAttachmentRequest.h"
#include "RenewWebApiAccessTokenRequest.h"
#include "SendNudgeRequest.h"
#include "ServerCrashReportsRequest.h"
#include "ServerCrashReportsResponse.h"
#include "ServerErrorEvent.h"
#include "ServerHealthRequest.h"
#include "ServerHealthResponse.h"
#include "SetIssueAssigneesRequest.h"
#include "SetIssueStatusRequest.h"
#include "SetIssueTypeRequest.h"
#include "SetMeetingDateTimeDurationRequest.h"
#include "SetTextMessagePriorityRequest.h"
#include "SetTextMessageTypeRequest.h"
#include "SetTextMessageUserReactionRequest.h"
#include "SetTextMessagesReadTimestampsRequest.h"
#include "SetUserSessionSettingsRequest.h"
#include "SimulateServerCrashRequest.h"
#include "TextMessageIdToLastModifiedRequest.h"
#include "TextMessagePagesRequest.h"
#include "TextMessageSummaryChecksumsRequest.h"
#include "TextMessagesRequest.h"
#include "TextMessagesResponse.h"
#include "UdpCryptKeyChangedEvent.h"
#include "UpdateTextMessageRequest.h"
#include "UserSessionInfosRequest.h"
#include "UserSessionInfosResponse.h"
#include "impl/MessageCodec.h"

using namespace client_server_protocol;
using namespace session_test;
using client_server_protocol_impl::MessageAccess;
using client_server_protocol_impl::MessageCodec;

namespace {

// clang-format off
#define SESSION_MESSAGE_CLASSES(X) \
    X(HandshakeRequest) \
    X(HandshakeResponse) \
    X(PingRequest) \
    X(PingResponse) \
    X(InitConnectionRequest) \
    X(InitConnectionResponse) \
    X(UdpCryptKeyChangedEvent) \
    X(LoginRequest) \
    X(SetUserSessionSettingsRequest) \
    X(SetUserSessionSettingsResponse) \
    X(RenewWebApiAccessTokenRequest) \
    X(UserSessionInfosRequest) \
    X(UserSessionInfosResponse) \
    X(DeleteUserSessionRequest) \
    X(DeleteUserSessionResponse) \
    X(ServerHealthRequest) \
    X(ServerHealthResponse) \
    X(SimulateServerCrashRequest) \
    X(SimulateServerCrashResponse) \
    X(PingScoresRequest) \
    X(PingTimesRequest) \
    X(ServerCrashReportsRequest) \
    X(ServerCrashReportsResponse) \
    X(DeleteServerCrashReportsRequest) \
    X(DeleteServerCrashReportsResponse) \
    X(CreateTextMessageRequest) \
    X(UpdateTextMessageRequest) \
    X(DeleteTextMessageRequest) \
    X(DeleteTextMessageResponse) \
    X(SendNudgeRequest) \
    X(SendNudgeResponse) \
    X(ClearChatHistoryRequest) \
    X(ClearChatHistoryResponse) \
    X(BroadcastTextMessageRequest) \
    X(BroadcastTextMessageResponse) \
    X(SetTextMessagesReadTimestampsRequest) \
    X(SetTextMessagesReadTimestampsResponse) \
    X(LatestTextMessagesInRoomRequest) \
    X(LatestTextMessagesInRoomResponse) \
    X(TextMessageSummaryChecksumsRequest) \
    X(TextMessagePagesRequest) \
    X(TextMessageIdToLastModifiedRequest) \
    X(TextMessagesRequest) \
    X(TextMessagesResponse) \
    X(SetIssueAssigneesRequest) \
    X(SetIssueAssigneesResponse) \
    X(SetIssueTypeRequest) \
    X(SetIssueTypeResponse) \
    X(SetIssueStatusRequest) \
    X(SetIssueStatusResponse) \
    X(SetMeetingDateTimeDurationRequest) \
    X(SetMeetingDateTimeDurationResponse) \
    X(SetTextMessagePriorityRequest) \
    X(SetTextMessagePriorityResponse) \
    X(SetTextMessageTypeRequest) \
    X(SetTextMessageTypeResponse) \
    X(SetTextMessageUserReactionRequest) \
    X(SetTextMessageUserReactionResponse) \
    X(CreateAttachmentRequest) \
    X(AttachmentSummaryChecksumsRequest) \
    X(AttachmentPagesRequest) \
    X(AttachmentIdToLastModifiedRequest) \
    X(AttachmentsRequest) \
    X(RenameAttachmentRequest) \
    X(RenameAttachmentResponse) \
    X(DeleteAttachmentRequest) \
    X(DeleteAttachmentResponse) \
    X(ServerErrorEvent)
// clang-format on

template<typename T>
constexpr T pick(bool high)
{
    // For example, pick<qint16>(true) is 32767 and pick<qint16>(false) is -32768.
    return high ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// Every number of the sample at the bottom or the top of its type, and the
// request id too: the bytes read back to the same message, under the
// sanitizers.
template<typename X>
void checkExtremes()
{
    // A failed ASSERT below leaves this function only, so the remaining pass for this class is
    // skipped but the other classes still run.
    for (const bool high : {false, true}) {
        X message = MessageCodec<X>::sample();
        // Decided at compile time, so classes without a request id never instantiate the setter
        // call.
        if constexpr (MessageCodec<X>::kHasRequestId) {
            MessageAccess::setRequestId(&message, pick<qint32>(high));
        }
        // The index arrives as a compile-time constant, which lets i.value select the field
        // description as a template argument. A plain loop variable could not.
        client_server_protocol_impl::forEachIndex<MessageCodec<X>::kFieldCount>([&](auto i) {
            using F = typename MessageCodec<X>::template FieldAt<i.value>;
            using T = typename F::Type;
            // bool counts as integral in the standard traits and is excluded by hand. Fields that
            // match no branch, such as strings, floating point numbers and enumeration classes,
            // keep their sample value.
            if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
                message.*(F::kMember) = pick<T>(high);
            } else if constexpr (std::is_same_v<T, QVector<qint64>>) {
                // Mixes both limits and 0 in one vector, so the two passes differ in the order of
                // the limits: max, min, 0 when high is true, and min, max, 0 otherwise.
                message.*(F::kMember) = {pick<qint64>(high), pick<qint64>(!high), 0};
            } else if constexpr (std::is_same_v<T, QVector<qint16>>) {
                message.*(F::kMember) = {pick<qint16>(high), pick<qint16>(!high), 0};
            }
        });
        // Serialising and printing run for every listed class, including those that cannot be read
        // back.
        const QByteArray bytes = message.toByteArray();
        const QString text = message.toString();
        // The macro expands to many similar calls, so this text is what tells a failure's class
        // and values apart.
        SCOPED_TRACE(text.toStdString());
        // Classes without a static fromArgs skip the read. The test for it has to be if constexpr,
        // since the branch is then dropped instead of having to compile.
        if constexpr (requires(const ArgList &args) { X::fromArgs(args); }) {
            LogCapture log;
            // The factory returns a raw pointer that the caller owns. On a null result, the
            // captured log lines explain why the bytes were refused.
            std::unique_ptr<NetworkMessage> decoded(NetworkMessage::createFromByteArray(bytes));
            ASSERT_TRUE(decoded) << log.messages().join("\n").toStdString();
            // Comparing bytes and text avoids needing an equality operator or the concrete type.
            // Together they show that no value was clipped or changed on the way.
            EXPECT_EQ(decoded->toByteArray(), bytes);
            EXPECT_EQ(decoded->toString(), text);
        }
    }
}

TEST(SessionMessagesTest, ExtremeNumbersInEveryField)
{
// Expands to one call per listed class. A new message class gets this check only once it is added
// to the list.
#define CHECK_EXTREMES(Class) checkExtremes<Class>();
    SESSION_MESSAGE_CLASSES(CHECK_EXTREMES)
#undef CHECK_EXTREMES
}

// The error answer of each request type: its response class with the
// request's id and the error, or nothing at all, silently.
TEST(SessionMessagesTest, ErrorResponsesAndCopies)
{
    struct Case
    {
        // Held by the base class, so that requests of different types fit in one table.
        std::shared_ptr<Request> request;
        qint16 responseCode; // 0: no error response
    };
    // The pointer argument is null and never read; it exists to let the compiler deduce X. The
    // copy is allocated as X, so the response is chosen from the real request type.
    auto sample = []<typename X>(X *) {
        return std::shared_ptr<Request>(new X(MessageCodec<X>::sample()));
    };
#define SAMPLE(Class) sample(static_cast<Class *>(nullptr))
    // Where the request codes appear in the neighbouring tests, the response code is the next
    // number, for example 264 and 265 for the assignees. A 0 does not mean that no response class
    // exists: ServerHealthRequest, ClearChatHistoryRequest and BroadcastTextMessageRequest have
    // one, yet get no error response.
    const QList<Case> cases = {
        {SAMPLE(HandshakeRequest), 2},
        {SAMPLE(PingRequest), 4},
        {SAMPLE(SetUserSessionSettingsRequest), 10},
        {SAMPLE(InitConnectionRequest), 6},
        {SAMPLE(SimulateServerCrashRequest), 158},
        {SAMPLE(RenameAttachmentRequest), 191},
        {SAMPLE(DeleteAttachmentRequest), 193},
        {SAMPLE(DeleteTextMessageRequest), 203},
        {SAMPLE(SendNudgeRequest), 230},
        {SAMPLE(SetTextMessagesReadTimestampsRequest), 233},
        {SAMPLE(DeleteServerCrashReportsRequest), 260},
        {SAMPLE(SetIssueAssigneesRequest), 265},
        {SAMPLE(SetTextMessageUserReactionRequest), 275},
        {SAMPLE(SetTextMessageTypeRequest), 277},
        {SAMPLE(SetTextMessagePriorityRequest), 279},
        {SAMPLE(SetIssueTypeRequest), 281},
        {SAMPLE(SetIssueStatusRequest), 283},
        {SAMPLE(SetMeetingDateTimeDurationRequest), 285},
        {SAMPLE(DeleteUserSessionRequest), 289},
        {SAMPLE(TextMessageSummaryChecksumsRequest), 0},
        {SAMPLE(TextMessagePagesRequest), 0},
        {SAMPLE(TextMessageIdToLastModifiedRequest), 0},
        {SAMPLE(TextMessagesRequest), 0},
        {SAMPLE(ServerHealthRequest), 0},
        {SAMPLE(LatestTextMessagesInRoomRequest), 0},
        {SAMPLE(ServerCrashReportsRequest), 0},
        {SAMPLE(BroadcastTextMessageRequest), 0},
        {SAMPLE(ClearChatHistoryRequest), 0},
    };
#undef SAMPLE
    // Carries both a code and a text, so a response that fell back to a default error would not
    // compare equal.
    const ResponseError error(ResponseErrorCode::ServerError, "busy");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.request->type().name().toStdString());
        // Created anew for each case, so lines from an earlier request cannot count against this
        // one.
        LogCapture log;
        const QSharedPointer<Response> response = Response::createErrorResponse(*c.request, error);
        // Checked before the branch, because the requests without an error response must stay
        // silent too.
        EXPECT_TRUE(log.messages().isEmpty());
        if (c.responseCode == 0) {
            EXPECT_TRUE(response.isNull());
            continue;
        }
        // Has to end the test on null, as the response is dereferenced from here on.
        ASSERT_TRUE(response);
        EXPECT_EQ(response->type().toInt16(), c.responseCode);
        // Callers match an answer to its request by this id, so it has to be the one from the
        // request and not a default.
        EXPECT_EQ(response->requestId(), c.request->requestId());
        EXPECT_EQ(response->error(), error);
        // clone() returns a new object owned by the caller. Equal text and bytes show that the
        // copy kept its concrete type and its error.
        std::unique_ptr<NetworkMessage> copy(response->clone());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->toString(), response->toString());
        EXPECT_EQ(copy->toByteArray(), response->toByteArray());
    }

    // The crash answer copies but does not read back.
    const SimulateServerCrashResponse crash(5, ResponseError());
    std::unique_ptr<NetworkMessage> copy(crash.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->toByteArray(), crash.toByteArray());
    // Starts after the copy checks, so the comparison below sees the lines of this one read.
    LogCapture log;
    // 158 is the code of the crash response. It can be written but is not handled on reading, so
    // the factory returns null and logs the number.
    EXPECT_EQ(NetworkMessage::createFromByteArray(crash.toByteArray()), nullptr);
    EXPECT_EQ(log.messages(), QStringList {"Unhandled case: \"158\""});

    // The responses without an error item: the error does not travel.
    const PingResponse ping(5, error);
    std::unique_ptr<NetworkMessage> pingRead(
        NetworkMessage::createFromByteArray(ping.toByteArray()));
    // The casts below rely on this pointer being valid and on the code in the bytes having
    // selected PingResponse.
    ASSERT_TRUE(pingRead);
    // The ping was built with the busy error, but its bytes have no item for it, so the reader
    // sees the default error. Code that reads a ping response cannot learn of a failure this way.
    EXPECT_EQ(static_cast<const PingResponse &>(*pingRead).error(), ResponseError());
    // The constructor taking an error sets no client timestamp, so 0 is what travels.
    EXPECT_EQ(static_cast<const PingResponse &>(*pingRead).clientTimestampUtcInMillis(), 0);
}

} // namespace
