#include "impl/SendScreenVideoFrameRequestHandler.h"

#include "QuorixServer.h"
#include "ScreenVideoFrameEvent.h"
#include "TcpConnectionFinder.h"
#include "UserSession.h"
#include "UserSessionPool.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::ScreenVideoFrameEvent;
using client_server_protocol::SendScreenVideoFrameRequest;
using client_server_protocol::SendScreenVideoFrameResponse;

namespace network_message_processor_impl {

SendScreenVideoFrameRequestHandler::SendScreenVideoFrameRequestHandler(
    const SendScreenVideoFrameRequest &request)
    : m_request(request)
{ }

SendScreenVideoFrameRequestHandler::~SendScreenVideoFrameRequestHandler() = default;

Response *SendScreenVideoFrameRequestHandler::handle()
{
    QuorixServer *quorixServer = server();
    const UserSession *session
        = quorixServer->userSessionPool()->findUserSessionByUserSessionId(userSessionId());
    if (session) {
        const ScreenVideoFrameEvent frame(m_request.roomId(), session->userId(),
                                          m_request.screenVideoFrameData());
        const TcpConnectionFinder finder(quorixServer->tcpConnectionPool(),
                                         quorixServer->userSessionPool(), quorixServer->engine());
        TcpConnectionList receivers = finder.connectionsByRoomId(m_request.roomId());
        // Only the sending session is spared; the user's other sessions are
        // viewers like anyone else.
        if (!session->userSessionSettings().isScreenSharingEchoEnabled()) {
            receivers.removeAllByUserSessionId(userSessionId());
        }
        receivers.sendToClient(frame);
    }
    return new SendScreenVideoFrameResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
