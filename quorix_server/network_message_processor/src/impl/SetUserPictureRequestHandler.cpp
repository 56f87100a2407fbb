#include "impl/SetUserPictureRequestHandler.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetUserPictureRequest;
using client_server_protocol::SetUserPictureResponse;

namespace network_message_processor_impl {

SetUserPictureRequestHandler::SetUserPictureRequestHandler(const SetUserPictureRequest &request)
    : m_request(request)
{ }

SetUserPictureRequestHandler::~SetUserPictureRequestHandler() = default;

Response *SetUserPictureRequestHandler::handle()
{
    Engine *engine = server()->engine();
    const qint64 targetUserId = m_request.userId();
    if (engine->userEngine()->findUserByUserId(targetUserId).isNull()) {
        return new SetUserPictureResponse(m_request.requestId(),
                                          ResponseError(userNotFoundText(targetUserId)));
    }
    if (m_request.userPictureData().isEmpty()) {
        engine->userPictureEngine()->deleteUserPicture(targetUserId);
    } else {
        engine->userPictureEngine()->setUserPictureImageData(
            targetUserId, m_request.userPictureData(), m_request.userPictureProperties());
    }
    return new SetUserPictureResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
