#include "impl/SetPushNotificationEncryptionKeyRequestHandler.h"

#include "QuorixServer.h"
#include "ResponseError.h"
#include "UserSession.h"
#include "UserSessionPool.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetPushNotificationEncryptionKeyRequest;
using client_server_protocol::SetPushNotificationEncryptionKeyResponse;

namespace network_message_processor_impl {

SetPushNotificationEncryptionKeyRequestHandler::SetPushNotificationEncryptionKeyRequestHandler(
    const SetPushNotificationEncryptionKeyRequest &request)
    : m_request(request)
{ }

SetPushNotificationEncryptionKeyRequestHandler::~SetPushNotificationEncryptionKeyRequestHandler()
    = default;

Response *SetPushNotificationEncryptionKeyRequestHandler::handle()
{
    UserSession *session
        = server()->userSessionPool()->findUserSessionByUserSessionId(userSessionId());
    if (session) {
        session->setPushNotificationEncryptionKey(m_request.encryptionKey());
    }
    return new SetPushNotificationEncryptionKeyResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
