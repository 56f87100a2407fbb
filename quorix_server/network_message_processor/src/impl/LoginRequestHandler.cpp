#include "impl/LoginRequestHandler.h"

#include <QTimer>

#include <memory>

#include "DirectoryServerOptions.h"
#include "Engine.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "ServerPropertyEngine.h"
#include "StorageEventDispatchScope.h"
#include "TcpConnection.h"
#include "UdpCryptKeyChangedEvent.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "impl/LoginThrottle.h"
#include "impl/LoginViaDirectoryServerRoutine.h"
#include "impl/LoginViaLocalDatabaseRoutine.h"

using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::UdpCryptKeyChangedEvent;

namespace network_message_processor_impl {

LoginRequestHandler::LoginRequestHandler(const LoginRequest &request)
    : m_request(request)
{ }

LoginRequestHandler::~LoginRequestHandler()
{
    disconnect(m_sessionCreatedConnection);
}

void LoginRequestHandler::start()
{
    m_isForConnection = connection() != nullptr;
    if (m_isForConnection) {
        m_throttleKey
            = LoginThrottle::of(server())->whenCheckable(connection(), this, [this] { login(); });
        if (m_throttleKey.isEmpty()) {
            // A client that piles up logins without waiting for their
            // answers is not one a person uses.
            connection()->deleteLater();
            deleteLater();
        }
        return;
    }
    QTimer::singleShot(0, this, [this] { login(); });
}

// Runs once the throttle lets the login be checked, or on the web API's
// next pass: often not within the request's own dispatch, so a storage that
// fails here must still end the login with its one answer.
void LoginRequestHandler::login()
{
    if (!StorageEventDispatchScope::run([this] { startRoutine(); })) {
        // A session made before the failure is reached by nobody: it goes
        // when this login saw it made (a failure in another listener of the
        // pool's signal leaves it to its expiry).
        for (const QPointer<UserSession> &session : std::as_const(m_createdUserSessions)) {
            if (session) {
                session->deleteLater();
            }
        }
        m_createdUserSessions.clear();
        if (!m_isRoutineDone) {
            onLoginDone(LoginResponse(m_request.requestId(), LoginResponseStatus::UnknownError,
                                      QByteArray(), -1, server()->options().isCloudModeEnabled()),
                        nullptr);
        }
    }
}

void LoginRequestHandler::startRoutine()
{
    Engine *engine = server()->engine();
    const User user = engine->userEngine()->findUserByUserName(m_request.userName());
    const DirectoryServerOptions directoryServerOptions
        = engine->serverPropertyEngine()->directoryServerOptions();
    // Such an account is checked by the directory alone; the stored hash of
    // the last password the directory accepted must not stand in for it.
    const bool isForDirectory = directoryServerOptions.isDirectoryServerEnabled()
        && (user.isNull() || user.properties().isUserFromDirectoryServer());

    // The routine reports the session it made or found: only one made for
    // this login may be dropped again when nobody can reach it.
    m_sessionCreatedConnection
        = connect(server()->userSessionPool(), &UserSessionPool::userSessionCreated, this,
                  [this](UserSession *userSession) { m_createdUserSessions.append(userSession); });
    const auto onDone
        = [this](const LoginResponse &loginResponse, UserSession *userSessionOrNullptr) {
              onLoginDone(loginResponse, userSessionOrNullptr);
          };
    if (isForDirectory) {
        auto *routine = new LoginViaDirectoryServerRoutine(m_request, server());
        connect(routine, &LoginViaDirectoryServerRoutine::done, this, onDone);
        routine->start();
        return;
    }
    auto *routine = new LoginViaLocalDatabaseRoutine(m_request, server());
    connect(routine, &LoginViaLocalDatabaseRoutine::done, this, onDone);
    routine->startAndDeleteLater();
}

void LoginRequestHandler::onLoginDone(const LoginResponse &loginResponse,
                                      UserSession *userSessionOrNullptr)
{
    m_isRoutineDone = true;
    disconnect(m_sessionCreatedConnection);
    if (!m_isForConnection) {
        answer(loginResponse, userSessionOrNullptr);
        return;
    }
    // Only wrong credentials are answered late: an unreachable directory or
    // an inactive account tells a guesser nothing about a password.
    const LoginResponseStatus::Value status = loginResponse.status().value();
    const bool isFailure = status == LoginResponseStatus::NoSuchUserError
        || status == LoginResponseStatus::InvalidPasswordError
        || status == LoginResponseStatus::DirectoryServerInvalidCredentialsError;
    const QPointer<UserSession> session(userSessionOrNullptr);
    LoginThrottle::of(server())->answer(
        m_throttleKey, connection(), isFailure, this,
        [this, loginResponse, session] { answer(loginResponse, session.data()); });
}

void LoginRequestHandler::answer(const LoginResponse &loginResponse,
                                 UserSession *userSessionOrNullptr)
{
    deleteLater();
    TcpConnection *tcpConnection = connection();
    // A connection keeps the id of a session that has ended (after a logout,
    // say); only a live session holds it.
    const QByteArray boundUserSessionId = tcpConnection
            && server()->userSessionPool()->findUserSessionByUserSessionId(
                tcpConnection->userSessionId())
        ? tcpConnection->userSessionId()
        : QByteArray();
    const bool isBindable = userSessionOrNullptr && tcpConnection
        && (boundUserSessionId.isEmpty()
            || boundUserSessionId == userSessionOrNullptr->userSessionId());
    // The connection stays with the live session it has: a session made for
    // it here could never be reached, so the client learns that the login
    // did not take instead of an id that is gone at once.
    const bool isRefused = userSessionOrNullptr && tcpConnection && !isBindable
        && isCreatedByThisLogin(userSessionOrNullptr);
    if (isRefused) {
        std::unique_ptr<UserSession> unreachable(userSessionOrNullptr);
        finalize(
            new LoginResponse(m_request.requestId(),
                              ResponseError(QStringLiteral(
                                  "The connection is already logged in to another session."))));
        return;
    }
    // The response reaches the connection before the binding, so that no
    // message of the new session can pass the login check ahead of it.
    finalize(static_cast<Response *>(loginResponse.clone()));
    if (!userSessionOrNullptr) {
        return;
    }
    if (isBindable) {
        if (tcpConnection->userSessionId() != userSessionOrNullptr->userSessionId()) {
            tcpConnection->setUserSessionId(userSessionOrNullptr->userSessionId());
        }
        if (!userSessionOrNullptr->udpCryptKey().isEmpty()) {
            tcpConnection->sendToClient(
                UdpCryptKeyChangedEvent(userSessionOrNullptr->udpCryptKey()));
        }
        return;
    }
    // The connection has gone: no connection will ever bind to a session
    // made here, and a desktop session without connections would never end.
    if (m_isForConnection && isCreatedByThisLogin(userSessionOrNullptr)) {
        std::unique_ptr<UserSession> unreachable(userSessionOrNullptr);
    }
}

bool LoginRequestHandler::isCreatedByThisLogin(const UserSession *userSession) const
{
    for (const QPointer<UserSession> &created : m_createdUserSessions) {
        if (created == userSession) {
            return true;
        }
    }
    return false;
}

} // namespace network_message_processor_impl
