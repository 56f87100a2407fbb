#include "impl/PingTimesRequestHandler.h"

#include "Engine.h"
#include "PingTimesResponse.h"
#include "QuorixServer.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::PingTimesRequest;
using client_server_protocol::PingTimesResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

PingTimesRequestHandler::PingTimesRequestHandler(const PingTimesRequest &request)
    : m_request(request)
{ }

PingTimesRequestHandler::~PingTimesRequestHandler() = default;

Response *PingTimesRequestHandler::handle()
{
    const FlatSet<qint64> userIds
        = server()->engine()->userToRoomRelationEngine()->userIdsByMutualRooms(userId());
    const QList<UserSession *> sessions
        = server()->userSessionPool()->findUserSessionsByUserIds(userIds.values());
    PingTimes pingTimes;
    for (UserSession *session : sessions) {
        pingTimes.insert(session->userId(),
                         session->roundTripTimeList().last(m_request.maxPingTimesCount()));
    }
    return new PingTimesResponse(m_request.requestId(), pingTimes);
}

} // namespace network_message_processor_impl
