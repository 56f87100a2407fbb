#include "impl/PushNotificationOptionsRequestHandler.h"

#include "Engine.h"
#include "PushNotificationOptionsResponse.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "ServerPropertyEngine.h"

using client_server_protocol::PushNotificationOptionsRequest;
using client_server_protocol::PushNotificationOptionsResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

PushNotificationOptionsRequestHandler::PushNotificationOptionsRequestHandler(
    const PushNotificationOptionsRequest &request)
    : m_request(request)
{ }

PushNotificationOptionsRequestHandler::~PushNotificationOptionsRequestHandler() = default;

Response *PushNotificationOptionsRequestHandler::handle()
{
    return new PushNotificationOptionsResponse(
        m_request.requestId(), ResponseError(),
        server()->engine()->serverPropertyEngine()->pushNotificationOptions());
}

} // namespace network_message_processor_impl
