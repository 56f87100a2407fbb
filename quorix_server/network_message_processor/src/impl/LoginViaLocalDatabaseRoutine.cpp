#include "impl/LoginViaLocalDatabaseRoutine.h"

#include <QDebug>

#include <openssl/crypto.h>

#include "Engine.h"
#include "QuorixServer.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserStatus.h"

using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;

namespace network_message_processor_impl {

namespace {

bool isEqualInConstantTime(const QByteArray &left, const QByteArray &right)
{
    // The lengths are no secret: a stored hash always has the same one.
    if (left.size() != right.size()) {
        return false;
    }
    return CRYPTO_memcmp(left.constData(), right.constData(), size_t(left.size())) == 0;
}

} // namespace

LoginViaLocalDatabaseRoutine::LoginViaLocalDatabaseRoutine(const LoginRequest &request,
                                                           QuorixServer *server)
    : m_request(request)
    , m_server(server)
{ }

LoginViaLocalDatabaseRoutine::~LoginViaLocalDatabaseRoutine() = default;

bool LoginViaLocalDatabaseRoutine::isPasswordMatching(const QString &sentPassword,
                                                      const QString &storedPasswordHash)
{
    // An account without a stored hash has no password that could be
    // checked; an empty text sent must not pass as equal to it.
    if (storedPasswordHash.isEmpty()) {
        return false;
    }
    const QByteArray stored = storedPasswordHash.toUtf8();
    const bool isStoredHashSent = isEqualInConstantTime(sentPassword.toUtf8(), stored);
    const bool isPasswordSent
        = isEqualInConstantTime(User::passwordHash(sentPassword).toUtf8(), stored);
    return isStoredHashSent | isPasswordSent;
}

void LoginViaLocalDatabaseRoutine::startAndDeleteLater()
{
    deleteLater();

    const User user = m_server->engine()->userEngine()->findUserByUserName(m_request.userName());
    if (user.isNull()) {
        emit done(failure(LoginResponseStatus::NoSuchUserError), nullptr);
        return;
    }
    // The account's state before the password: a suspended account learns
    // nothing about its password.
    if (user.status() != UserStatus::Active) {
        emit done(failure(LoginResponseStatus::AccountIsNotActiveError), nullptr);
        return;
    }
    if (!isPasswordMatching(m_request.password(), user.passwordHash())) {
        emit done(failure(LoginResponseStatus::InvalidPasswordError), nullptr);
        return;
    }

    UserSession *session = findReusableMobileSession(user);
    if (session) {
        qDebug() << "UserSession found for" << m_request.clientType().name() << "mobile device";
    } else {
        session = m_server->userSessionPool()->createUserSession(
            user.userId(), UserSession::generateUserSessionId(), m_request.clientType(),
            m_request.clientDeviceToken(), QString(), QByteArray(),
            m_request.isClientSignedByProductionCertificate());
    }
    emit done(LoginResponse(m_request.requestId(), LoginResponseStatus::Success,
                            session->userSessionId(), user.userId(),
                            m_server->options().isCloudModeEnabled()),
              session);
}

LoginResponse LoginViaLocalDatabaseRoutine::failure(LoginResponseStatus status) const
{
    return LoginResponse(m_request.requestId(), status, QByteArray(), -1,
                         m_server->options().isCloudModeEnabled());
}

UserSession *LoginViaLocalDatabaseRoutine::findReusableMobileSession(const User &user) const
{
    // The device token is what tells one device from another: without one,
    // two devices of the same user would end up sharing a session.
    if (!m_request.clientType().isMobile() || m_request.clientDeviceToken().isEmpty()) {
        return nullptr;
    }
    const QList<UserSession *> sessions
        = m_server->userSessionPool()->findUserSessionsByUserId(user.userId());
    for (UserSession *session : sessions) {
        if (session->clientType() == m_request.clientType()
            && session->clientDeviceToken() == m_request.clientDeviceToken()) {
            return session;
        }
    }
    return nullptr;
}

} // namespace network_message_processor_impl
