#include "impl/SetPersonalGlobalPermissionsRequestHandler.h"

#include <QDateTime>

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "User.h"
#include "UserEngine.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetPersonalGlobalPermissionsRequest;
using client_server_protocol::SetPersonalGlobalPermissionsResponse;

namespace network_message_processor_impl {

SetPersonalGlobalPermissionsRequestHandler::SetPersonalGlobalPermissionsRequestHandler(
    const SetPersonalGlobalPermissionsRequest &request)
    : m_request(request)
{ }

SetPersonalGlobalPermissionsRequestHandler::~SetPersonalGlobalPermissionsRequestHandler() = default;

Response *SetPersonalGlobalPermissionsRequestHandler::handle()
{
    UserEngine *users = server()->engine()->userEngine();
    const User user = users->findUserByUserId(m_request.userId());
    if (user.isNull()) {
        return new SetPersonalGlobalPermissionsResponse(
            m_request.requestId(), ResponseError(userNotFoundText(m_request.userId())));
    }
    UserProperties properties = user.properties();
    properties.setPersonalGlobalPermissions(m_request.personalGlobalPermissions());
    users->updateUser(User(user.userId(), user.userName(), user.passwordHash(), user.status(),
                           user.isAdmin(), properties, user.createdUtcMillis(),
                           QDateTime::currentMSecsSinceEpoch()));
    return new SetPersonalGlobalPermissionsResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
