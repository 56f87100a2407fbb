#include "impl/CreateUserRequestHandler.h"

#include <QDateTime>

#include "CreateUserResponse.h"
#include "Engine.h"
#include "QuorixServer.h"
#include "QuorixUserNameInputValidator.h"
#include "ResponseError.h"
#include "UserEngine.h"
#include "impl/TextLimits.h"
#include "input_validators/PasswordInputValidator.h"

using client_server_protocol::CreateUserRequest;
using client_server_protocol::CreateUserResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

namespace {

constexpr qint32 kPasswordCharacterCheck = 1;

} // namespace

CreateUserRequestHandler::CreateUserRequestHandler(const CreateUserRequest &request)
    : m_request(request)
{ }

CreateUserRequestHandler::~CreateUserRequestHandler() = default;

Response *CreateUserRequestHandler::handle()
{
    Engine *engine = server()->engine();
    const qint32 requestId = m_request.requestId();

    const QuorixUserNameInputValidator userNameValidator(engine, nullptr);
    const InputValidationResult userNameResult = userNameValidator.validate(m_request.userName());
    if (!userNameResult.isAcceptable()) {
        return new CreateUserResponse(requestId, ResponseError(userNameResult.message()), User());
    }
    const PasswordInputValidator passwordValidator(kPasswordCharacterCheck);
    const InputValidationResult passwordResult = passwordValidator.validate(m_request.password());
    if (!passwordResult.isAcceptable()) {
        return new CreateUserResponse(requestId, ResponseError(passwordResult.message()), User());
    }

    if (m_request.userProperties().toByteArray().size() > kMaxUserProfileBytes) {
        return new CreateUserResponse(
            requestId, ResponseError(QStringLiteral("User profile is too large.")), User());
    }

    UserEngine *users = engine->userEngine();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 newUserId = users->nextUserId();
    users->createUser(User(newUserId, m_request.userName(),
                           User::passwordHash(m_request.password()), UserStatus::Active, false,
                           m_request.userProperties(), now, now));

    const User created = users->findUserByUserId(newUserId);
    if (created.isNull()) {
        return new CreateUserResponse(requestId,
                                      ResponseError(QStringLiteral("Cannot create user")), User());
    }
    // The hash stays on the server, as in every user list.
    const User answered(created.userId(), created.userName(), QString(), created.status(),
                        created.isAdmin(), created.properties(), created.createdUtcMillis(),
                        created.lastModifiedUtcMillis());
    return new CreateUserResponse(requestId, ResponseError(), answered);
}

} // namespace network_message_processor_impl
