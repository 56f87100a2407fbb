#include "impl/ForceUserToChangeItsPasswordRequestHandler.h"

#include <QDateTime>

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "ForceUserToChangeItsPasswordResponse.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"
#include "prime/ByteArrayUtil.h"

using client_server_protocol::ForceUserToChangeItsPasswordRequest;
using client_server_protocol::ForceUserToChangeItsPasswordResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

ForceUserToChangeItsPasswordRequestHandler::ForceUserToChangeItsPasswordRequestHandler(
    const ForceUserToChangeItsPasswordRequest &request)
    : m_request(request)
{ }

ForceUserToChangeItsPasswordRequestHandler::~ForceUserToChangeItsPasswordRequestHandler() = default;

Response *ForceUserToChangeItsPasswordRequestHandler::handle()
{
    Engine *engine = server()->engine();
    const qint64 targetUserId = m_request.userId();
    if (engine->serverPropertyEngine()->directoryServerOptions().isDirectoryServerEnabled()) {
        return new ForceUserToChangeItsPasswordResponse(
            m_request.requestId(),
            ResponseError(
                QStringLiteral("User password reset is not available when using Directory Server")),
            targetUserId, QString());
    }
    UserEngine *users = engine->userEngine();
    const User target = users->findUserByUserId(targetUserId);
    if (target.isNull()) {
        return new ForceUserToChangeItsPasswordResponse(
            m_request.requestId(), ResponseError(userNotFoundText(targetUserId)), targetUserId,
            QString());
    }
    const QString temporaryPassword = QString::fromLatin1(ByteArrayUtil::random(16).toHex());
    UserProperties properties = target.properties();
    properties.setIsUserForcedToChangeItsPassword(true);
    users->updateUser(User(target.userId(), target.userName(),
                           User::passwordHash(temporaryPassword), target.status(), target.isAdmin(),
                           properties, target.createdUtcMillis(),
                           QDateTime::currentMSecsSinceEpoch()));
    return new ForceUserToChangeItsPasswordResponse(m_request.requestId(), ResponseError(),
                                                    targetUserId, temporaryPassword);
}

} // namespace network_message_processor_impl
