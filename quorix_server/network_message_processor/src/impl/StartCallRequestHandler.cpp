#include "impl/StartCallRequestHandler.h"

#include "CallManager.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "QuorixServer.h"
#include "UserSessionPool.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::StartCallRequest;
using client_server_protocol::StartCallResponse;

namespace network_message_processor_impl {

StartCallRequestHandler::StartCallRequestHandler(const StartCallRequest &request)
    : m_request(request)
{ }

StartCallRequestHandler::~StartCallRequestHandler() = default;

Response *StartCallRequestHandler::handle()
{
    QuorixServer *quorixServer = server();
    UserSession *session
        = quorixServer->userSessionPool()->findUserSessionByUserSessionId(userSessionId());
    if (!session) {
        return new StartCallResponse(m_request.requestId(),
                                     ResponseError(QStringLiteral("Session not found")));
    }
    // The caller's right to call in the room says nothing about the callee:
    // ringing someone outside the room would reach any user by id.
    const qint64 roomId = m_request.roomId();
    const qint64 calleeUserId = m_request.calleeUserId();
    if (quorixServer->engine()
            ->userToRoomRelationEngine()
            ->findUserToRoomRelationByUserIdAndRoomId(calleeUserId, roomId)
            .isNull()) {
        return new StartCallResponse(
            m_request.requestId(),
            ResponseError(userToRoomRelationNotFoundText(calleeUserId, roomId)));
    }
    if (!quorixServer->callManager()->startCall(session, m_request.callId(), roomId,
                                                calleeUserId)) {
        return new StartCallResponse(
            m_request.requestId(),
            ResponseError(QStringLiteral("No network connection to the callee")));
    }
    return new StartCallResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
