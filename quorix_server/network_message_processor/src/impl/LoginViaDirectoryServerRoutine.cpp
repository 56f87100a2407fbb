#include "impl/LoginViaDirectoryServerRoutine.h"

#include <QDebug>
#include <QSharedPointer>

#include "DirectoryServerOptions.h"
#include "DirectoryServerSession.h"
#include "DirectoryServerUserSynchronizerUtil.h"
#include "Engine.h"
#include "EngineEvent.h"
#include "EngineEventType.h"
#include "LdapClient.h"
#include "LdapSearchEqualityMatchFilter.h"
#include "LdapSearchParameters.h"
#include "LdapSearchResults.h"
#include "QuorixServer.h"
#include "ServerPropertyChangedEngineEvent.h"
#include "ServerPropertyEngine.h"
#include "ServerPropertyType.h"
#include "StorageEventDispatchScope.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "impl/LoginViaLocalDatabaseRoutine.h"

using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;

namespace network_message_processor_impl {

namespace {

constexpr int kSearchTimeLimitSeconds = 8;

} // namespace

LoginViaDirectoryServerRoutine::LoginViaDirectoryServerRoutine(const LoginRequest &request,
                                                               QuorixServer *server)
    : m_request(request)
    , m_server(server)
{
    connect(server->engine(), &Engine::engineEvent, this,
            &LoginViaDirectoryServerRoutine::onEngineEvent);
}

LoginViaDirectoryServerRoutine::~LoginViaDirectoryServerRoutine() = default;

void LoginViaDirectoryServerRoutine::start()
{
    // A simple bind with a DN and no password is an unauthenticated bind,
    // which servers may answer as bound: such a login never reaches the
    // directory.
    if (m_request.password().isEmpty()) {
        finishWithStatus(LoginResponseStatus::DirectoryServerInvalidCredentialsError);
        return;
    }
    m_startUserId
        = m_server->engine()->userEngine()->findUserByUserName(m_request.userName()).userId();
    const DirectoryServerOptions options
        = m_server->engine()->serverPropertyEngine()->directoryServerOptions();
    m_adminSession = new DirectoryServerSession(m_server->engine(), options.adminDn(),
                                                options.adminPassword(), this);
    connect(m_adminSession->client(), &LdapClient::stateChanged, this,
            &LoginViaDirectoryServerRoutine::onDirectoryServerAdminSessionStateChanged);
}

void LoginViaDirectoryServerRoutine::onDirectoryServerAdminSessionStateChanged()
{
    if (isOver()) {
        return;
    }
    switch (m_adminSession->client()->state()) {
    case LdapClient::Disconnected:
    case LdapClient::ConnectionError:
        finishWithStatus(LoginResponseStatus::DirectoryServerUnavailableError);
        break;
    case LdapClient::BindRefused:
        finishWithStatus(LoginResponseStatus::DirectoryServerMisconfigurationError);
        break;
    case LdapClient::Bound:
        search();
        break;
    case LdapClient::Connected:
        break;
    }
}

void LoginViaDirectoryServerRoutine::search()
{
    Engine *engine = m_server->engine();
    const DirectoryServerOptions options = engine->serverPropertyEngine()->directoryServerOptions();
    // The name travels as the assertion value of an encoded filter, never
    // as filter text, so no character of it can change the search.
    const LdapSearchParameters parameters(
        options.baseDnForUserAuth(), LdapSearchParameters::WholeSubtree,
        LdapSearchParameters::DerefAlways, 0, kSearchTimeLimitSeconds, false,
        QSharedPointer<LdapSearchEqualityMatchFilter>::create(options.attrNameForUserAuth(),
                                                              m_request.userName().toUtf8()),
        DirectoryServerUserSynchronizerUtil::requestedAttributeNames(engine));
    LdapSearchResults *results = m_adminSession->client()->search(parameters);
    connect(results, &LdapSearchResults::stateChanged, this,
            &LoginViaDirectoryServerRoutine::onDirectoryServerUserSearchResultsStateChanged);
}

void LoginViaDirectoryServerRoutine::onDirectoryServerUserSearchResultsStateChanged()
{
    auto *results = qobject_cast<LdapSearchResults *>(sender());
    if (isOver() || !results || m_userSession) {
        return;
    }
    // The administrator's connection has served its purpose: whatever
    // becomes of it now is no outcome of this login.
    disconnect(m_adminSession->client(), nullptr, this, nullptr);

    const QString query
        = m_server->engine()->serverPropertyEngine()->directoryServerOptions().attrNameForUserAuth()
        + QStringLiteral("=") + m_request.userName();
    if (results->state() != LdapSearchResults::Success) {
        qDebug().nospace() << "Directory Server search failure, search query: " << query;
        finishWithStatus(LoginResponseStatus::DirectoryServerUserSearchError);
        return;
    }
    const QList<LdapSearchResultEntry> &entries = results->entries();
    if (entries.isEmpty()) {
        qDebug().nospace() << "Directory Server search empty, search query: " << query;
        finishWithStatus(LoginResponseStatus::NoSuchUserError);
        return;
    }
    if (entries.size() > 1) {
        qDebug().nospace() << "Directory Server search found duplicates, search query: " << query;
        finishWithStatus(LoginResponseStatus::DirectoryServerDuplicateUsersError);
        return;
    }
    m_userSession = new DirectoryServerSession(m_server->engine(), entries.first().objectName(),
                                               m_request.password(), this);
    connect(m_userSession->client(), &LdapClient::stateChanged, this,
            &LoginViaDirectoryServerRoutine::onDirectoryServerUserSessionStateChanged);
    m_userSession->setUserAttributes(entries.first().attributes());
}

void LoginViaDirectoryServerRoutine::onDirectoryServerUserSessionStateChanged()
{
    if (isOver()) {
        return;
    }
    switch (m_userSession->client()->state()) {
    case LdapClient::Disconnected:
    case LdapClient::ConnectionError:
        finishWithStatus(LoginResponseStatus::DirectoryServerUnavailableError);
        break;
    case LdapClient::BindRefused:
        finishWithStatus(LoginResponseStatus::DirectoryServerInvalidCredentialsError);
        break;
    case LdapClient::Bound:
        handOverToLocalDatabase();
        break;
    case LdapClient::Connected:
        break;
    }
}

bool LoginViaDirectoryServerRoutine::isStartAccountUnchanged() const
{
    // While the directory was asked, an administrator may have made a local
    // account of this name; its password is not the directory's to set.
    const User user = m_server->engine()->userEngine()->findUserByUserName(m_request.userName());
    if (user.isNull()) {
        return m_startUserId == 0;
    }
    if (!user.properties().isUserFromDirectoryServer()) {
        return false;
    }
    // A directory account that the directory synchronisation copied
    // meanwhile is the same person's.
    return m_startUserId == 0 || user.userId() == m_startUserId;
}

// Runs on the directory's answer, a pass of its own: a storage that fails
// while the entry is copied or the session made still ends the login with
// an answer, and leaves none of the copy behind.
void LoginViaDirectoryServerRoutine::handOverToLocalDatabase()
{
    if (StorageEventDispatchScope::run([this] { copyAndLogInLocally(); }) || m_isAnswered) {
        return;
    }
    if (!m_isEnded) {
        end();
    }
    m_isAnswered = true;
    emit done(LoginResponse(m_request.requestId(), LoginResponseStatus::UnknownError, QByteArray(),
                            -1, m_server->options().isCloudModeEnabled()),
              nullptr);
}

void LoginViaDirectoryServerRoutine::copyAndLogInLocally()
{
    if (!isStartAccountUnchanged()) {
        qWarning().noquote()
            << "The local account changed during the Directory Server login, userName: "
                + m_request.userName();
        finishWithStatus(LoginResponseStatus::UnknownError);
        return;
    }
    // Only now, with the password accepted by the directory, may the local
    // copy of the user change.
    DirectoryServerUserSynchronizerUtil synchronizer(m_server->engine(), m_request.userName(),
                                                     User::passwordHash(m_request.password()),
                                                     m_userSession->userAttributes());
    if (!synchronizer.sync()) {
        finishWithStatus(LoginResponseStatus::DirectoryServerUnsupportedUserNameError);
        return;
    }
    end();
    auto *routine = new LoginViaLocalDatabaseRoutine(m_request, m_server);
    connect(routine, &LoginViaLocalDatabaseRoutine::done, this,
            &LoginViaDirectoryServerRoutine::onLocalLoginDone);
    routine->startAndDeleteLater();
}

void LoginViaDirectoryServerRoutine::onLocalLoginDone(const LoginResponse &loginResponse,
                                                      UserSession *userSessionOrNullptr)
{
    m_isAnswered = true;
    emit done(loginResponse, userSessionOrNullptr);
}

void LoginViaDirectoryServerRoutine::onEngineEvent(const EngineEvent &event)
{
    if (m_isEnded || event.type() != EngineEventType::ServerPropertyChanged) {
        return;
    }
    const auto &changed = static_cast<const ServerPropertyChangedEngineEvent &>(event);
    if (changed.m_serverProperty.type() == ServerPropertyType::DirectoryServerOptions) {
        finishWithStatus(LoginResponseStatus::DirectoryServerUnavailableError);
    }
}

void LoginViaDirectoryServerRoutine::finishWithStatus(LoginResponseStatus status)
{
    if (isOver()) {
        return;
    }
    end();
    m_isAnswered = true;
    emit done(LoginResponse(m_request.requestId(), status, QByteArray(), -1,
                            m_server->options().isCloudModeEnabled()),
              nullptr);
}

void LoginViaDirectoryServerRoutine::end()
{
    m_isEnded = true;
    disconnect(m_server->engine(), nullptr, this, nullptr);
    if (m_adminSession) {
        disconnect(m_adminSession->client(), nullptr, this, nullptr);
    }
    if (m_userSession) {
        disconnect(m_userSession->client(), nullptr, this, nullptr);
    }
    deleteLater();
}

bool LoginViaDirectoryServerRoutine::isOver()
{
    if (m_isEnded) {
        return true;
    }
    if (!m_server) {
        // Nobody is left to answer; the directory's late replies must not
        // reach a server that has gone.
        m_isEnded = true;
        deleteLater();
        return true;
    }
    return false;
}

} // namespace network_message_processor_impl
