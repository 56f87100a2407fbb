/*
 * Runs a registration request through a chain of checks and creates the account only if all of
 * them pass. The order is: registration enabled, user name, password, then the e-mail verification
 * if the options require it. The first failed check decides the error, and nothing is written
 * before the last one has passed.
 */
#include "impl/UserSelfRegistrationRequestHandler.h"

#include <QDateTime>

#include "Engine.h"
#include "QuorixServer.h"
#include "QuorixUserNameInputValidator.h"
#include "ServerPropertyEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserProperties.h"
#include "UserSelfRegistrationOptions.h"
#include "impl/EmailAddressVerificationDataPool.h"
#include "input_validators/PasswordInputValidator.h"

using client_server_protocol::Response;
using client_server_protocol::UserSelfRegistrationError;
using client_server_protocol::UserSelfRegistrationRequest;
using client_server_protocol::UserSelfRegistrationResponse;

namespace network_message_processor_impl {

UserSelfRegistrationRequestHandler::UserSelfRegistrationRequestHandler(
    const UserSelfRegistrationRequest &request)
    : m_request(request)
{ }

UserSelfRegistrationRequestHandler::~UserSelfRegistrationRequestHandler() = default;

Response *UserSelfRegistrationRequestHandler::handle()
{
    // Every exit goes through this helper, so each reply carries the id of its request.
    const auto answer = [this](UserSelfRegistrationError error) {
        return new UserSelfRegistrationResponse(m_request.requestId(), error);
    };
    Engine *engine = server()->engine();
    const UserSelfRegistrationOptions options
        = engine->serverPropertyEngine()->userSelfRegistrationOptions();
    if (!options.isUserSelfRegistrationEnabled())
        return answer(UserSelfRegistrationError::UserSelfRegistrationDisabled);
    if (!QuorixUserNameInputValidator(engine, nullptr)
             .validate(m_request.userName())
             .isAcceptable())
        return answer(UserSelfRegistrationError::InvalidUserName);
    if (!PasswordInputValidator(1).validate(m_request.password()).isAcceptable())
        return answer(UserSelfRegistrationError::InvalidPassword);

    // Stays without an address when no verification is required; an address sent in the request is
    // then not stored.
    UserProperties properties;
    if (options.isEmailVerificationRequired()) {
        const EmailAddressVerificationData data
            = EmailAddressVerificationDataPool::instance(server())->findByUserName(
                m_request.userName());
        // The record was looked up by user name alone, so address and code still have to be
        // compared here.
        if (!data.matches(m_request.userName(), m_request.emailAddress(),
                          m_request.verificationCode()))
            return answer(UserSelfRegistrationError::EmailAddressVerificationFailed);
        // Takes the address from the verification record, not from the request.
        properties.setEmailAddress(data.emailAddress());
    }

    UserEngine *users = engine->userEngine();
    // Read once, so that both timestamps of the new user are equal.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Kept in a variable because the check after createUser looks the user up by this id.
    const qint64 userId = users->nextUserId();
    users->createUser(User(userId, m_request.userName(), User::passwordHash(m_request.password()),
                           UserStatus::Active, false, properties, now, now));
    // Success is judged by reading the user back, as no result of createUser is examined.
    if (users->findUserByUserId(userId).isNull())
        return answer(UserSelfRegistrationError::CannotCreateUserInDatabase);
    return answer(UserSelfRegistrationError::NoError);
}

} // namespace network_message_processor_impl
