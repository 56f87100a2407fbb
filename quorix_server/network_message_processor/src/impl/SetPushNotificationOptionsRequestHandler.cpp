#include "impl/SetPushNotificationOptionsRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "ServerPropertyEngine.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetPushNotificationOptionsRequest;
using client_server_protocol::SetPushNotificationOptionsResponse;

namespace network_message_processor_impl {

SetPushNotificationOptionsRequestHandler::SetPushNotificationOptionsRequestHandler(
    const SetPushNotificationOptionsRequest &request)
    : m_request(request)
{ }

SetPushNotificationOptionsRequestHandler::~SetPushNotificationOptionsRequestHandler() = default;

Response *SetPushNotificationOptionsRequestHandler::handle()
{
    server()->engine()->serverPropertyEngine()->setPushNotificationOptions(
        m_request.pushNotificationOptions());
    return new SetPushNotificationOptionsResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
