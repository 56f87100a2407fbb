#include "impl/KeyFrameForScreenSharingRequiredRequestHandler.h"

#include "KeyFrameForScreenSharingRequiredEvent.h"
#include "QuorixServer.h"
#include "TcpConnectionFinder.h"
#include "UserSessionPool.h"

using client_server_protocol::KeyFrameForScreenSharingRequiredEvent;
using client_server_protocol::KeyFrameForScreenSharingRequiredRequest;
using client_server_protocol::KeyFrameForScreenSharingRequiredResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

KeyFrameForScreenSharingRequiredRequestHandler::KeyFrameForScreenSharingRequiredRequestHandler(
    const KeyFrameForScreenSharingRequiredRequest &request)
    : m_request(request)
{ }

KeyFrameForScreenSharingRequiredRequestHandler::~KeyFrameForScreenSharingRequiredRequestHandler()
    = default;

Response *KeyFrameForScreenSharingRequiredRequestHandler::handle()
{
    QuorixServer *quorixServer = server();
    const TcpConnectionFinder finder(quorixServer->tcpConnectionPool(),
                                     quorixServer->userSessionPool(), quorixServer->engine());
    finder.connectionsByUserId(m_request.screenPublisherUserId())
        .sendToClient(KeyFrameForScreenSharingRequiredEvent(m_request.roomId()));
    return new KeyFrameForScreenSharingRequiredResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
