#include "impl/SetUserAdminRoleRequestHandler.h"

#include <QDateTime>

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "UserEngine.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetUserAdminRoleRequest;
using client_server_protocol::SetUserAdminRoleResponse;

namespace network_message_processor_impl {

SetUserAdminRoleRequestHandler::SetUserAdminRoleRequestHandler(
    const SetUserAdminRoleRequest &request)
    : m_request(request)
{ }

SetUserAdminRoleRequestHandler::~SetUserAdminRoleRequestHandler() = default;

Response *SetUserAdminRoleRequestHandler::handle()
{
    UserEngine *users = server()->engine()->userEngine();
    const qint64 targetUserId = m_request.userId();
    const User target = users->findUserByUserId(targetUserId);
    if (target.isNull()) {
        return new SetUserAdminRoleResponse(m_request.requestId(),
                                            ResponseError(userNotFoundText(targetUserId)));
    }
    users->updateUser(User(target.userId(), target.userName(), target.passwordHash(),
                           target.status(), m_request.isAdmin(), target.properties(),
                           target.createdUtcMillis(), QDateTime::currentMSecsSinceEpoch()));
    return new SetUserAdminRoleResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
