#pragma once

#include <QObject>

#include "LoginRequest.h"
#include "LoginResponse.h"

class QuorixServer;
class User;
class UserSession;

namespace network_message_processor_impl {

// Checks a login against the accounts in the server's own database and
// finds or makes the session the client will use. One-shot: connect done,
// call startAndDeleteLater once; done comes before that call returns.
class LoginViaLocalDatabaseRoutine : public QObject
{
    Q_OBJECT

public:
    LoginViaLocalDatabaseRoutine(const client_server_protocol::LoginRequest &request,
                                 QuorixServer *server);
    ~LoginViaLocalDatabaseRoutine() override;

    void startAndDeleteLater();

    // Either form a client may send: the password itself or the hash the
    // server stores for it. Both are compared in full whatever the outcome,
    // so that the time taken tells neither which form matched nor where a
    // wrong one differs.
    static bool isPasswordMatching(const QString &sentPassword, const QString &storedPasswordHash);

signals:
    // userSessionOrNullptr is null when the login failed; the session
    // belongs to the user-session pool.
    void done(client_server_protocol::LoginResponse loginResponse,
              UserSession *userSessionOrNullptr);

private:
    client_server_protocol::LoginResponse failure(LoginResponseStatus status) const;
    UserSession *findReusableMobileSession(const User &user) const;

    client_server_protocol::LoginRequest m_request;
    QuorixServer *m_server;
};

} // namespace network_message_processor_impl
