#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>

#include "LoginRequest.h"
#include "LoginResponse.h"
#include "RequestHandler.h"

class UserSession;

namespace network_message_processor_impl {

// Logs a client in on the next pass of the event loop through the login
// routine that fits the account, then binds the connection to the session.
class LoginRequestHandler : public RequestHandler
{
public:
    explicit LoginRequestHandler(const client_server_protocol::LoginRequest &request);
    ~LoginRequestHandler() override;

    void start() override;

private:
    void login();
    void startRoutine();
    void onLoginDone(const client_server_protocol::LoginResponse &loginResponse,
                     UserSession *userSessionOrNullptr);
    bool isCreatedByThisLogin(const UserSession *userSession) const;
    void answer(const client_server_protocol::LoginResponse &loginResponse,
                UserSession *userSessionOrNullptr);

    client_server_protocol::LoginRequest m_request;
    // Told apart from a connection that has gone by the time the login is
    // done: handlers made for the web API have none from the start.
    bool m_isForConnection = false;
    // The routine reported its outcome (or the login ended without one).
    bool m_isRoutineDone = false;
    // The key of the connection's address in the login throttle; empty
    // for the web API, which delivers its answers itself.
    QString m_throttleKey;
    QMetaObject::Connection m_sessionCreatedConnection;
    QList<QPointer<UserSession>> m_createdUserSessions;
};

} // namespace network_message_processor_impl
