#pragma once

#include <QObject>
#include <QPointer>

#include "LoginRequest.h"
#include "LoginResponse.h"

class DirectoryServerSession;
class EngineEvent;
class QuorixServer;
class UserSession;

namespace network_message_processor_impl {

// Checks a login against the organisation's directory: the administrator's
// bind, a search for the one entry of the user name, a bind as that entry
// with the password sent. The entry is then copied into the local user table
// and the local login finishes the job. One-shot: connect done, call start
// once; the routine deletes itself after done.
class LoginViaDirectoryServerRoutine : public QObject
{
    Q_OBJECT

public:
    LoginViaDirectoryServerRoutine(const client_server_protocol::LoginRequest &request,
                                   QuorixServer *server);
    ~LoginViaDirectoryServerRoutine() override;

    void start();

signals:
    // userSessionOrNullptr is null when the login failed; the session
    // belongs to the user-session pool.
    void done(client_server_protocol::LoginResponse loginResponse,
              UserSession *userSessionOrNullptr);

private slots:
    void onDirectoryServerAdminSessionStateChanged();
    void onDirectoryServerUserSessionStateChanged();
    void onDirectoryServerUserSearchResultsStateChanged();
    void onEngineEvent(const EngineEvent &event);

private:
    void search();
    void finishWithStatus(LoginResponseStatus status);
    void handOverToLocalDatabase();
    void copyAndLogInLocally();
    void onLocalLoginDone(const client_server_protocol::LoginResponse &loginResponse,
                          UserSession *userSessionOrNullptr);
    // True when the account of the name is still the one the login started
    // from (or, when it started from none, none or a directory account).
    bool isStartAccountUnchanged() const;
    // Stops every further step: the sessions go with their clients, so no
    // late answer of the directory reaches a slot.
    void end();
    // True when the login has ended or the server it works for has gone.
    bool isOver();

    client_server_protocol::LoginRequest m_request;
    QPointer<QuorixServer> m_server;
    DirectoryServerSession *m_adminSession = nullptr;
    DirectoryServerSession *m_userSession = nullptr;
    bool m_isEnded = false;
    // done was emitted: the login has its answer.
    bool m_isAnswered = false;
    // The local account the login started from: its id, or 0 when the name
    // had none. The copy step may change that account only.
    qint64 m_startUserId = 0;
};

} // namespace network_message_processor_impl
