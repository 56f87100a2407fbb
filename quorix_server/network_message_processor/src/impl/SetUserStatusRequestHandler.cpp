#include "impl/SetUserStatusRequestHandler.h"

#include <QDateTime>

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "UserEngine.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetUserStatusRequest;
using client_server_protocol::SetUserStatusResponse;

namespace network_message_processor_impl {

SetUserStatusRequestHandler::SetUserStatusRequestHandler(const SetUserStatusRequest &request)
    : m_request(request)
{ }

SetUserStatusRequestHandler::~SetUserStatusRequestHandler() = default;

Response *SetUserStatusRequestHandler::handle()
{
    UserEngine *users = server()->engine()->userEngine();
    const qint64 targetUserId = m_request.userId();
    const User target = users->findUserByUserId(targetUserId);
    if (target.isNull()) {
        return new SetUserStatusResponse(m_request.requestId(),
                                         ResponseError(userNotFoundText(targetUserId)));
    }
    users->updateUser(User(target.userId(), target.userName(), target.passwordHash(),
                           m_request.userStatus(), target.isAdmin(), target.properties(),
                           target.createdUtcMillis(), QDateTime::currentMSecsSinceEpoch()));
    return new SetUserStatusResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
