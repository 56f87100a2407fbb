#include "ServerPropertyChangedEngineEventHandler.h"
#include "BasicGlobalPermissionsChangedEvent.h"
#include "BasicPrivateRoomPermissionsChangedEvent.h"
#include "BasicPublicRoomPermissionsChangedEvent.h"
#include "DirectoryFieldMapping.h"
#include "DirectoryServerOptions.h"
#include "DirectoryServerOptionsChangedEvent.h"
#include "FanoutTestSupport.h"
#include "GlobalPermissions.h"
#include "PushNotificationOptions.h"
#include "PushNotificationOptionsChangedEvent.h"
#include "RoomPermissions.h"
#include "ServerSslOptions.h"
#include "ServerSslOptionsChangedEvent.h"
#include "SmtpServerOptions.h"
#include "SmtpServerOptionsChangedEvent.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSelfRegistrationOptions.h"
#include "WebApiAccessToken.h"
#include "WebApiAccessTokens.h"

using namespace client_server_protocol;
using namespace engine_test::seed;
using namespace fanout_test;

namespace {

void makeAdministrator(Engine *engine, qint64 userId)
{
    const User user = engine->userEngine()->findUserByUserId(userId);
    engine->userEngine()->updateUser(User(user.userId(), user.userName(), user.passwordHash(),
                                          user.status(), true, user.properties(),
                                          user.createdUtcMillis(), user.lastModifiedUtcMillis()));
}

template<typename Record>
Record another(const Record &current)
{
    return current == Record::allDenied() ? Record::allGranted() : Record::allDenied();
}

enum class Receivers { Everyone, Administrators, Nobody };

} // namespace

TEST(ServerPropertyChangedEngineEventHandlerTest, EachSettingReachesItsReceiversWithoutSecrets)
{
    ServerWorld world([](Engine *engine) {
        makeAdministrator(engine, kAlice);
        makeAdministrator(engine, kDave);
    });
    ServerPropertyEngine *properties = world.engine()->serverPropertyEngine();
    Client *alice = world.login(kAlice);
    Client *aliceOnPhone = world.login(kAlice, ClientType::iOS, QStringLiteral("token"));
    Client *dave = world.login(kDave);
    Client *bob = world.login(kBob);
    Client *carol = world.login(kCarol, ClientType::Web);
    Client *bobWithoutHandshake = world.attach(world.createSession(kBob)->userSessionId(), false);
    const QList<Client *> administrators {alice, aliceOnPhone, dave};
    const QList<Client *> others {bob, carol};

    const GlobalPermissions global = another(properties->basicGlobalPermissions());
    const RoomPermissions publicRooms = another(properties->basicPublicRoomPermissions());
    const RoomPermissions privateRooms = another(properties->basicPrivateRoomPermissions());
    const ServerSslOptions ssl(false, QStringLiteral("-----BEGIN CERTIFICATE-----x"),
                               QStringLiteral("-----BEGIN PRIVATE KEY-----secret"),
                               QStringLiteral("key-pass"));
    const DirectoryServerOptions directory(
        true, HostPort(QStringLiteral("ldap.example.org"), 636), true,
        QStringLiteral("cn=admin,dc=example,dc=org"), QStringLiteral("directory-pass"),
        QStringLiteral("ou=people,dc=example,dc=org"), QStringLiteral("uid"), true, 600000,
        DirectoryFieldMapping::defaultMapping());
    const SmtpServerOptions smtp(QStringLiteral("smtp.example.org"), 465, QStringLiteral("mailer"),
                                 QStringLiteral("mail-pass"), QStringLiteral("noreply@example.org"),
                                 QStringLiteral("Server"), true, false);
    WebApiAccessTokens tokens;
    tokens.insert(WebApiAccessToken(kBob, nowMillis() + 60000, QByteArray("token-bytes")));

    struct Case
    {
        const char *name;
        std::function<void()> change;
        Receivers receivers;
        NetworkMessageType type;
        // Checks the one received event.
        std::function<void(const NetworkMessage &)> check;
    };
    const Case cases[] = {
        {"basic global permissions", [&] { properties->setBasicGlobalPermissions(global); },
         Receivers::Everyone, NetworkMessageType::BasicGlobalPermissionsChangedEvent,
         [&](const NetworkMessage &m) {
             EXPECT_EQ(dynamic_cast<const BasicGlobalPermissionsChangedEvent &>(m)
                           .basicGlobalPermissions(),
                       global);
         }},
        {"basic public room permissions",
         [&] { properties->setBasicPublicRoomPermissions(publicRooms); }, Receivers::Everyone,
         NetworkMessageType::BasicPublicRoomPermissionsChangedEvent,
         [&](const NetworkMessage &m) {
             EXPECT_EQ(dynamic_cast<const BasicPublicRoomPermissionsChangedEvent &>(m)
                           .basicPublicRoomPermissions(),
                       publicRooms);
         }},
        {"basic private room permissions",
         [&] { properties->setBasicPrivateRoomPermissions(privateRooms); }, Receivers::Everyone,
         NetworkMessageType::BasicPrivateRoomPermissionsChangedEvent,
         [&](const NetworkMessage &m) {
             EXPECT_EQ(dynamic_cast<const BasicPrivateRoomPermissionsChangedEvent &>(m)
                           .basicPrivateRoomPermissions(),
                       privateRooms);
         }},
        {"certificate options, key and its password blank",
         [&] { properties->setServerSslOptions(ssl); }, Receivers::Administrators,
         NetworkMessageType::ServerSslOptionsChangedEvent,
         [&](const NetworkMessage &m) {
             EXPECT_EQ(dynamic_cast<const ServerSslOptionsChangedEvent &>(m).serverSslOptions(),
                       ServerSslOptions(false, ssl.caCertificateInPem(), QString(), QString()));
         }},
        {"push options",
         [&] { properties->setPushNotificationOptions(PushNotificationOptions(true)); },
         Receivers::Administrators, NetworkMessageType::PushNotificationOptionsChangedEvent,
         [&](const NetworkMessage &m) {
             EXPECT_EQ(dynamic_cast<const PushNotificationOptionsChangedEvent &>(m)
                           .pushNotificationOptions(),
                       PushNotificationOptions(true));
         }},
        {"directory options, administrator password blank",
         [&] { properties->setDirectoryServerOptions(directory); }, Receivers::Administrators,
         NetworkMessageType::DirectoryServerOptionsChangedEvent,
         [&](const NetworkMessage &m) {
             EXPECT_EQ(dynamic_cast<const DirectoryServerOptionsChangedEvent &>(m)
                           .directoryServerOptions(),
                       DirectoryServerOptions(
                           directory.isDirectoryServerEnabled(), directory.hostPort(),
                           directory.isSslEnabled(), directory.adminDn(), QString(),
                           directory.baseDnForUserAuth(), directory.attrNameForUserAuth(),
                           directory.isUserSyncEnabled(), directory.userSyncIntervalInMillis(),
                           directory.fieldMapping()));
         }},
        {"mail options, password blank", [&] { properties->setSmtpServerOptions(smtp); },
         Receivers::Administrators, NetworkMessageType::SmtpServerOptionsChangedEvent,
         [&](const NetworkMessage &m) {
             EXPECT_EQ(dynamic_cast<const SmtpServerOptionsChangedEvent &>(m).smtpServerOptions(),
                       SmtpServerOptions(smtp.smtpServerHost(), smtp.smtpServerPort(),
                                         smtp.userName(), QString(), smtp.senderEmail(),
                                         smtp.senderDisplayName(), smtp.useSmtpsProtocol(),
                                         smtp.isUnencryptedSmtpConnectionAllowed()));
         }},
        {"self-registration options",
         [&] {
             properties->setUserSelfRegistrationOptions(UserSelfRegistrationOptions(true, true));
         },
         Receivers::Nobody,
         NetworkMessageType::Unknown,
         {}},
        {"web API access tokens",
         [&] { properties->setWebApiAccessTokens(tokens); },
         Receivers::Nobody,
         NetworkMessageType::Unknown,
         {}},
        {"server id",
         [&] { properties->setQuorixServerId(QByteArray("another-server-id")); },
         Receivers::Nobody,
         NetworkMessageType::Unknown,
         {}},
        // Last: the listener's certificate is read from it on the next
        // change of the certificate options.
        {"saved self-signed certificate",
         [&] {
             properties->setSelfSignedSslCertificateOptions(
                 SelfSignedSslCertificateOptions(QByteArray("pem"), QByteArray("key")));
         },
         Receivers::Nobody,
         NetworkMessageType::Unknown,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        world.clearReceived();
        c.change();
        ASSERT_TRUE(world.settle(world.clients()));
        for (Client *client : world.clients()) {
            const bool reached = client != bobWithoutHandshake
                && (c.receivers == Receivers::Everyone
                    || (c.receivers == Receivers::Administrators
                        && administrators.contains(client)));
            SCOPED_TRACE(administrators.contains(client) ? "administrator"
                             : others.contains(client)   ? "not an administrator"
                                                         : "connection without handshake");
            if (!reached) {
                EXPECT_EQ(client->types(), QList<NetworkMessageType>());
                continue;
            }
            ASSERT_EQ(client->types(), QList<NetworkMessageType>({c.type}));
            c.check(*client->received().first().message);
        }
    }
}
