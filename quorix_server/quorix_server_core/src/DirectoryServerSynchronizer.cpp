/*
 * Keeps the local user table in step with the directory, one run at a time. A run opens a session,
 * searches once the client is bound, writes each record through
 * DirectoryServerUserSynchronizerUtil and then suspends the directory users that the answer lacks.
 * Control moves by signals: the timer, an options change or the first pass of the event loop
 * starts a run, the client's stateChanged leads to the search, and the results' stateChanged leads
 * to the import. m_session marks the current run; whatever arrives for another session, or after
 * it was cleared, is ignored.
 */
#include "DirectoryServerSynchronizer.h"

#include <QDateTime>
#include <QDebug>
#include <QMap>
#include <QSet>
#include <QSharedPointer>
#include <QTimer>

#include <algorithm>
#include <limits>

#include "DirectoryServerOptions.h"
#include "DirectoryServerSession.h"
#include "DirectoryServerUserSynchronizerUtil.h"
#include "Engine.h"
#include "EngineEvent.h"
#include "EngineEventType.h"
#include "LdapClient.h"
#include "LdapSearchParameters.h"
#include "LdapSearchPresentFilter.h"
#include "LdapSearchResults.h"
#include "ServerPropertyChangedEngineEvent.h"
#include "ServerPropertyEngine.h"
#include "ServerPropertyType.h"
#include "User.h"
#include "UserEngine.h"
#include "impl/DirectoryServerPictureDigests.h"
#include "prime/ByteArrayUtil.h"

// The picture digests are made once and handed to every record of every run, so what one run
// remembers can spare work in the next.
DirectoryServerSynchronizer::DirectoryServerSynchronizer(Engine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_timer(new QTimer(this))
    , m_pictureDigests(new quorix_server_core_impl::DirectoryServerPictureDigests(engine, this))
{
    m_timer->setSingleShot(true);
    connect(m_engine, &Engine::engineEvent, this, &DirectoryServerSynchronizer::onEngineEvent);
    connect(m_timer, &QTimer::timeout, this, &DirectoryServerSynchronizer::startSynchronization);
    // Puts the first run off to the event loop, so the constructor returns before options are read
    // or a connection is opened.
    QTimer::singleShot(0, this, &DirectoryServerSynchronizer::startSynchronization);
}

int DirectoryServerSynchronizer::runIntervalMillis(qint64 configuredMillis)
{
    // Clamped as 64-bit before the cast: 5000 becomes 30000, 60000 stays, and 3000000000 becomes
    // 2147483647, where a plain cast to int would give a negative interval.
    return int(std::clamp<qint64>(configuredMillis, MinimumIntervalMillis,
                                  std::numeric_limits<int>::max()));
}

void DirectoryServerSynchronizer::startSynchronization()
{
    // Stopped before the options are checked, so a sync that has been switched off leaves no timer
    // behind. Only a change of the options starts it again.
    m_timer->stop();
    // An earlier run may still be connecting or searching; it is given up here, so two runs never
    // write side by side.
    endSession();
    const DirectoryServerOptions options
        = m_engine->serverPropertyEngine()->directoryServerOptions();
    if (!options.isDirectoryServerEnabled() || !options.isUserSyncEnabled())
        return;
    m_session
        = new DirectoryServerSession(m_engine, options.adminDn(), options.adminPassword(), this);
    // Having this object as the receiver is what lets endSession() cut the connection with a
    // single disconnect(this).
    connect(m_session->client(), &LdapClient::stateChanged, this,
            &DirectoryServerSynchronizer::onDirectoryServerSessionStateChanged);
    // Armed before the outcome is known. The failure paths restart nothing themselves, so this is
    // what brings the next try after a refused bind or a failed search.
    m_timer->start(runIntervalMillis(options.userSyncIntervalInMillis()));
}

void DirectoryServerSynchronizer::onEngineEvent(const EngineEvent &event)
{
    // The static_cast below has no check of its own and relies on this test.
    if (event.type() != EngineEventType::ServerPropertyChanged)
        return;
    const auto &changed = static_cast<const ServerPropertyChangedEngineEvent &>(event);
    if (changed.m_serverProperty.type() == ServerPropertyType::DirectoryServerOptions)
        startSynchronization();
}

void DirectoryServerSynchronizer::onDirectoryServerSessionStateChanged()
{
    // The search handler clears m_session without disconnecting the client, so the client can
    // still report a state afterwards.
    if (!m_session)
        return;
    switch (m_session->client()->state()) {
    // The run ends without importing or suspending anyone; the timer is already set for the next
    // one.
    case LdapClient::Disconnected:
    case LdapClient::BindRefused:
    case LdapClient::ConnectionError:
        endSession();
        break;
    case LdapClient::Bound: {
        const DirectoryServerOptions options
            = m_engine->serverPropertyEngine()->directoryServerOptions();
        // The present filter matches entries that carry the login attribute, anywhere below the
        // base DN, and the server is asked only for attributes that the import reads.
        const LdapSearchParameters parameters(
            options.baseDnForUserAuth(), LdapSearchParameters::WholeSubtree,
            LdapSearchParameters::DerefAlways, 0, SearchTimeLimitSeconds, false,
            QSharedPointer<LdapSearchPresentFilter>::create(options.attrNameForUserAuth()),
            DirectoryServerUserSynchronizerUtil::requestedAttributeNames(m_engine));
        LdapSearchResults *results = m_session->client()->search(parameters);
        connect(results, &LdapSearchResults::stateChanged, this,
                &DirectoryServerSynchronizer::onDirectoryServerUsersSearchResultsStateChanged);
        break;
    }
    case LdapClient::Connected:
        break;
    }
}

void DirectoryServerSynchronizer::onDirectoryServerUsersSearchResultsStateChanged()
{
    // sender() names the results that changed, so this works only as a connected slot, not as a
    // plain call.
    auto *results = qobject_cast<LdapSearchResults *>(sender());
    // Results of a run that a newer one replaced are not this run's answer.
    if (!results || !m_session || results->parent() != m_session->client())
        return;
    // State and entries are copied out first, because the results belong to the client and go away
    // with the session.
    const int state = results->state();
    const QList<LdapSearchResultEntry> entries = results->entries();
    // Deferred, since the results are still emitting the signal that led here; deleting their
    // owner at once would destroy them in the middle of it.
    m_session->deleteLater();
    m_session.clear();
    if (state != LdapSearchResults::Success) {
        qDebug() << "Directory Server search failure";
        return;
    }

    const DirectoryServerOptions options
        = m_engine->serverPropertyEngine()->directoryServerOptions();
    QMap<QString, QList<LdapAttribute>> attributesByUserName;
    for (const LdapSearchResultEntry &entry : entries) {
        const QList<LdapAttribute> &attributes = entry.attributes();
        const auto nameAttribute
            = std::find_if(attributes.begin(), attributes.end(), [&](const LdapAttribute &a) {
                  return a.type() == options.attrNameForUserAuth();
              });
        // A skipped entry also counts as missing in the suspension step below.
        if (nameAttribute == attributes.end() || nameAttribute->values().isEmpty())
            continue;
        const QString userName = QString::fromUtf8(nameAttribute->values().first()).toLower();
        if (userName.isEmpty())
            continue;
        // The first record wins: "Anna" and "ANNA" both become "anna", and the second is only
        // logged instead of overwriting the first.
        if (attributesByUserName.contains(userName)) {
            qWarning().noquote()
                << "Found duplicate userName records when synchronizing Directory Users, "
                   " probably you have two or more Directory Users with different letters case, "
                   " Quorix lower-cases all User names, duplicate userName : "
                    + userName;
            continue;
        }
        attributesByUserName.insert(userName, attributes);
    }
    // An empty answer is far more likely a wrong base DN, a filter the
    // server reads differently or missing read rights than a directory
    // without users; suspending everyone on it would lock them all out.
    if (attributesByUserName.isEmpty()) {
        qWarning() << "Directory Server search found no users; no user is suspended";
        return;
    }

    UserEngine *users = m_engine->userEngine();
    for (auto it = attributesByUserName.cbegin(); it != attributesByUserName.cend(); ++it) {
        const User user = users->findUserByUserName(it.key());
        // A new user gets the hash of a random text that is kept nowhere, so no one knows a local
        // password for the account. An existing user keeps the stored hash; a different one would
        // make EngineEventHandler end the user's sessions.
        const QString passwordHash = user.isNull()
            ? User::passwordHash(QString::fromLatin1(ByteArrayUtil::random(16).toHex()))
            : user.passwordHash();
        DirectoryServerUserSynchronizerUtil(m_engine, options, m_pictureDigests, it.key(),
                                            passwordHash, it.value())
            .sync();
    }

    const qint64 nowUtcMillis = QDateTime::currentMSecsSinceEpoch();
    for (const User &user : users->selectAllUsers()) {
        // Accounts without the directory mark are not touched, whatever the directory holds.
        if (!user.properties().isUserFromDirectoryServer()
            || attributesByUserName.contains(user.userName()))
            continue;
        qInfo().noquote() << "Suspending User due to not being in Directory Server, userName: "
                + user.userName();
        UserProperties properties = user.properties();
        // With the mark removed, later runs pass over this user instead of suspending and
        // announcing the same account each time.
        properties.setIsUserFromDirectoryServer(false);
        users->updateUser(User(user.userId(), user.userName(), user.passwordHash(),
                               UserStatus::Suspended, user.isAdmin(), properties,
                               user.createdUtcMillis(), nowUtcMillis));
    }
}

void DirectoryServerSynchronizer::endSession()
{
    if (!m_session)
        return;
    // The session is deleted only later, and until then its client could still signal; the slot
    // would then read the state of the next run's session.
    m_session->client()->disconnect(this);
    m_session->deleteLater();
    m_session.clear();
}
