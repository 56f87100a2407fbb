/*
 * Runs Response::createErrorResponse over a table of request types and checks which of them get a
 * refusal, and of what numeric type. Each row hides its request type behind two functions, so one
 * loop can build the sample request, ask the factory and compare the answer with the error and
 * request id that went in. Answers are then cloned and sent through the decoder to show that they
 * survive both. A second test looks at an answer whose error form also carries a list.
 */
#include <gtest/gtest.h>

#include <QSharedPointer>

#include <functional>

#include "MessageRows.h"
#include "impl/MessageCodec.h"
#include "impl/MessageRegistry.h"

using namespace client_server_protocol;

namespace {

struct FactoryRow
{
    // Serves as the trace label alone; the checks use responseCode.
    qint16 requestCode;
    // 0 when the factory has no answer for the request.
    qint16 responseCode;
    std::function<QSharedPointer<Response>(const ResponseError &)> make;
    std::function<qint32()> requestId;
};

// Ties X to a row while it is still known at compile time, so that rows of different request types
// fit into one list. The lambdas capture nothing and call sample() anew, so comparing request ids
// relies on sample() giving the same id at every call.
template<typename X>
FactoryRow row(qint16 responseCode)
{
    return {X::kType, responseCode,
            [](const ResponseError &error) {
                return Response::createErrorResponse(
                    client_server_protocol_impl::MessageCodec<X>::sample(), error);
            },
            [] { return client_server_protocol_impl::MessageCodec<X>::sample().requestId(); }};
}

TEST(RoomAccountErrorResponsesTest, FactoryAnswersAndCopies)
{
    const QList<FactoryRow> rows {
        row<SetUserProfileFieldsRequest>(173),
        row<SetUserStatusRequest>(179),
        row<DeleteRoomRequest>(183),
        row<RenamePublicRoomRequest>(185),
        row<SetRoomArchivedRequest>(189),
        row<SetPublicRoomModeratorRequest>(195),
        row<SetRoomPinnedRequest>(211),
        row<StartCallRequest>(215),
        row<AddUserToPublicRoomRequest>(226),
        row<RemoveUserFromPublicRoomRequest>(228),
        row<SetBasicGlobalPermissionsRequest>(239),
        row<SetRoomNotificationsMutedRequest>(242),
        row<SetIdleStateRequest>(269),
        row<SetPresenceStatusRequest>(271),
        row<SetBasicPublicRoomPermissionsRequest>(296),
        row<SetSpecificRoomPermissionsRequest>(299),
        row<SetPersonalGlobalPermissionsRequest>(301),
        row<SetPersonalRoomPermissionsRequest>(303),
        row<SetBasicPrivateRoomPermissionsRequest>(309),
        row<AddUserToPublicRoomsRequest>(373),
        row<CreateUserRequest>(0),
        row<UsersToRoomsChartRequest>(0),
        row<RoomsByRoomIdsRequest>(0),
        row<SetUserNameRequest>(0),
        row<SetUserPasswordRequest>(0),
        row<ForceUserToChangeItsPasswordRequest>(0),
        row<ImportUsersRequest>(0),
        row<SetAutoAddNewUsersToRoomRequest>(0),
        row<SetCanUsersSelfAddToRoomRequest>(0),
        row<SetCanUsersSelfRemoveFromRoomRequest>(0),
        row<ClonePublicRoomRequest>(0),
        row<SetUserSelfRegistrationOptionsRequest>(0),
        row<SetServerSslOptionsRequest>(0),
        row<TestPushNotificationRequest>(0),
    };
    const ResponseError error(ResponseErrorCode::ServerError, QStringLiteral("Refused"));
    for (const FactoryRow &factoryRow : rows) {
        SCOPED_TRACE(factoryRow.requestCode);
        LogCapture log;
        const QSharedPointer<Response> response = factoryRow.make(error);
        // Having no answer must be a quiet outcome too: a row with code 0 expects a null pointer
        // and no log line.
        EXPECT_TRUE(log.messages().isEmpty());
        if (factoryRow.responseCode == 0) {
            EXPECT_TRUE(response.isNull());
            continue;
        }
        // Ends the whole test, not just this row, as the checks below dereference the response.
        ASSERT_FALSE(response.isNull());
        EXPECT_EQ(response->type().toInt16(), factoryRow.responseCode);
        EXPECT_EQ(response->requestId(), factoryRow.requestId());
        EXPECT_EQ(response->error(), error);
        const std::unique_ptr<NetworkMessage> copy(response->clone());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->toByteArray(), response->toByteArray());
        // Compared by text, since the decoder hands back the base type.
        std::unique_ptr<NetworkMessage> decoded(
            NetworkMessage::createFromByteArray(response->toByteArray()));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->toString(), response->toString());
    }
}

TEST(RoomAccountErrorResponsesTest, RoomListErrorAnswerIsEmpty)
{
    // The request names rooms 3 and 12, so an empty list in the answer shows that the ids are not
    // carried over.
    const AddUserToPublicRoomsRequest request(4, 7, {3, 12});
    const QSharedPointer<Response> response
        = Response::createErrorResponse(request, ResponseError(QStringLiteral("No")));
    const auto *rooms = dynamic_cast<const AddUserToPublicRoomsResponse *>(response.get());
    ASSERT_NE(rooms, nullptr);
    EXPECT_TRUE(rooms->userAddedToRoomIds().isEmpty());
    // Request id, error and list: the empty list still takes its place as the third item.
    EXPECT_EQ(rooms->toArgs().count(), 3);
}

} // namespace
