#include "impl/SetUserPasswordRequestHandler.h"

#include <QDateTime>

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "SetUserPasswordResponse.h"
#include "UserEngine.h"
#include "input_validators/PasswordInputValidator.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetUserPasswordRequest;
using client_server_protocol::SetUserPasswordResponse;

namespace network_message_processor_impl {

namespace {

constexpr qint32 kPasswordCharacterCheck = 1;

} // namespace

SetUserPasswordRequestHandler::SetUserPasswordRequestHandler(const SetUserPasswordRequest &request)
    : m_request(request)
{ }

SetUserPasswordRequestHandler::~SetUserPasswordRequestHandler() = default;

Response *SetUserPasswordRequestHandler::handle()
{
    UserEngine *users = server()->engine()->userEngine();
    const qint32 requestId = m_request.requestId();
    const qint64 targetUserId = m_request.userId();
    const auto refuse = [&](const QString &text) {
        return new SetUserPasswordResponse(requestId, ResponseError(text), targetUserId);
    };

    const User target = users->findUserByUserId(targetUserId);
    if (target.isNull()) {
        return refuse(userNotFoundText(targetUserId));
    }
    const User requester = users->findUserByUserId(userId());
    if (requester.isNull()) {
        return refuse(userNotFoundText(userId()));
    }
    if (!requester.isAdmin()
        && User::passwordHash(m_request.currentPassword()) != target.passwordHash()) {
        return refuse(
            QStringLiteral("Provided current password and real current password do not match."));
    }
    const PasswordInputValidator validator(kPasswordCharacterCheck);
    const InputValidationResult result = validator.validate(m_request.newPassword());
    if (!result.isAcceptable()) {
        return refuse(result.message());
    }

    UserProperties properties = target.properties();
    properties.setIsUserForcedToChangeItsPassword(false);
    users->updateUser(User(target.userId(), target.userName(),
                           User::passwordHash(m_request.newPassword()), target.status(),
                           target.isAdmin(), properties, target.createdUtcMillis(),
                           QDateTime::currentMSecsSinceEpoch()));
    return new SetUserPasswordResponse(requestId, ResponseError(), targetUserId);
}

} // namespace network_message_processor_impl
