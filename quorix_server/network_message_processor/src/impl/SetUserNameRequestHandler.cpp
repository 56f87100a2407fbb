#include "impl/SetUserNameRequestHandler.h"

#include <QDateTime>

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "QuorixServer.h"
#include "QuorixUserNameInputValidator.h"
#include "ResponseError.h"
#include "SetUserNameResponse.h"
#include "UserEngine.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetUserNameRequest;
using client_server_protocol::SetUserNameResponse;

namespace network_message_processor_impl {

SetUserNameRequestHandler::SetUserNameRequestHandler(const SetUserNameRequest &request)
    : m_request(request)
{ }

SetUserNameRequestHandler::~SetUserNameRequestHandler() = default;

Response *SetUserNameRequestHandler::handle()
{
    Engine *engine = server()->engine();
    const qint32 requestId = m_request.requestId();
    const qint64 targetUserId = m_request.userId();
    const User target = engine->userEngine()->findUserByUserId(targetUserId);
    if (target.isNull()) {
        return new SetUserNameResponse(requestId, ResponseError(userNotFoundText(targetUserId)),
                                       targetUserId);
    }
    // The target's own name counts as taken too: a rename to it is refused.
    const QuorixUserNameInputValidator validator(engine, nullptr);
    const InputValidationResult result = validator.validate(m_request.userName());
    if (!result.isAcceptable()) {
        return new SetUserNameResponse(requestId, ResponseError(result.message()), targetUserId);
    }
    engine->userEngine()->updateUser(User(target.userId(), m_request.userName(),
                                          target.passwordHash(), target.status(), target.isAdmin(),
                                          target.properties(), target.createdUtcMillis(),
                                          QDateTime::currentMSecsSinceEpoch()));
    return new SetUserNameResponse(requestId, ResponseError(), targetUserId);
}

} // namespace network_message_processor_impl
