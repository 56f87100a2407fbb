#include "impl/SendNudgeRequestHandler.h"

#include <algorithm>

#include "Engine.h"
#include "NudgeEvent.h"
#include "QuorixServer.h"
#include "TcpConnectionFinder.h"
#include "UserSessionPool.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::NudgeEvent;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SendNudgeRequest;
using client_server_protocol::SendNudgeResponse;

namespace network_message_processor_impl {

SendNudgeRequestHandler::SendNudgeRequestHandler(const SendNudgeRequest &request)
    : m_request(request)
{ }

SendNudgeRequestHandler::~SendNudgeRequestHandler() = default;

Response *SendNudgeRequestHandler::handle()
{
    QuorixServer *quorixServer = server();
    const qint64 roomId = m_request.roomId();
    // Sorted ascending by the engine.
    const QList<qint64> memberIds
        = quorixServer->engine()->userToRoomRelationEngine()->userIdsByRoomId(roomId);
    const TcpConnectionFinder finder(quorixServer->tcpConnectionPool(),
                                     quorixServer->userSessionPool(), quorixServer->engine());
    const NudgeEvent nudge(roomId, userId());
    for (const qint64 nudgedUserId : m_request.userIds()) {
        if (std::binary_search(memberIds.cbegin(), memberIds.cend(), nudgedUserId)) {
            finder.connectionsByUserId(nudgedUserId).sendToClient(nudge);
        }
    }
    return new SendNudgeResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
