#include <gtest/gtest.h>

#include "DirectoryServerOptionsRequest.h"
#include "DirectoryServerOptionsResponse.h"
#include "LogCapture.h"
#include "PushNotificationOptionsRequest.h"
#include "PushNotificationOptionsResponse.h"
#include "RequestWorld.h"
#include "ServerPropertyEngine.h"
#include "ServerSslOptionsRequest.h"
#include "ServerSslOptionsResponse.h"
#include "SetDirectoryServerOptionsRequest.h"
#include "SetPushNotificationOptionsRequest.h"
#include "SetServerSslOptionsRequest.h"
#include "SetSmtpServerOptionsRequest.h"
#include "SetUserSelfRegistrationOptionsRequest.h"
#include "SmtpServerOptionsRequest.h"
#include "SmtpServerOptionsResponse.h"
#include "TestPushNotificationRequest.h"
#include "TlsTestSupport.h"
#include "UserSelfRegistrationOptionsRequest.h"
#include "UserSelfRegistrationOptionsResponse.h"
#include "impl/SetServerSslOptionsRequestHandler.h"

using namespace client_server_protocol;
using request_world::Client;
using request_world::kAdmin;
using request_world::World;

namespace {

SmtpServerOptions mailOptions(const QString &password, const QString &host = "mail.example.org")
{
    return SmtpServerOptions(host, 587, QStringLiteral("mailer"), password,
                             QStringLiteral("server@example.org"), QStringLiteral("Server"), false,
                             false);
}

DirectoryServerOptions directoryOptions(const QString &password, const QString &adminDn)
{
    return DirectoryServerOptions(false, HostPort(QStringLiteral("127.0.0.1"), 389), false, adminDn,
                                  password, QStringLiteral("ou=people,dc=example,dc=org"),
                                  QStringLiteral("uid"), false, 60000, DirectoryFieldMapping());
}

ServerPropertyEngine *properties(World &world)
{
    return world.engine()->serverPropertyEngine();
}

QString sslError(Client *root, const ServerSslOptions &options, bool changePassword)
{
    const auto response = root->request<SetServerSslOptionsResponse>(
        SetServerSslOptionsRequest(30, options, changePassword));
    if (!response)
        return QStringLiteral("no response");
    return response->error().errorText();
}

// The configured test certificate and its encrypted key, as the options
// carry them.
struct CertificateTexts
{
    QString certificate;
    QString key;
    QString passPhrase;
};

CertificateTexts configuredCertificateTexts()
{
    const server_core_test::ConfiguredCertificate &configured
        = server_core_test::configuredCertificate();
    return {QString::fromUtf8(configured.certificatePem),
            QString::fromUtf8(configured.encryptedKeyPem),
            QString::fromUtf8(configured.passPhrase)};
}

} // namespace

TEST(ServerOptionRequestHandlersTest, MailPasswordIsNeverReadBackAndKeptWhenSentEmpty)
{
    World world;
    Client *root = world.loggedIn(request_world::kAdminName);
    ASSERT_TRUE(root->request<SetSmtpServerOptionsResponse>(
        SetSmtpServerOptionsRequest(1, mailOptions("mail-secret"))));
    EXPECT_EQ(properties(world)->smtpServerOptions(), mailOptions("mail-secret"));

    const auto read = root->request<SmtpServerOptionsResponse>(SmtpServerOptionsRequest(2));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->smtpServerOptions(), mailOptions(QString()));

    // What a client read comes back with other changes: the password stays.
    ASSERT_TRUE(root->request<SetSmtpServerOptionsResponse>(
        SetSmtpServerOptionsRequest(3, mailOptions(QString(), "smtp.example.org"))));
    EXPECT_EQ(properties(world)->smtpServerOptions(),
              mailOptions("mail-secret", "smtp.example.org"));

    ASSERT_TRUE(root->request<SetSmtpServerOptionsResponse>(
        SetSmtpServerOptionsRequest(4, mailOptions("new-secret"))));
    EXPECT_EQ(properties(world)->smtpServerOptions().password(), "new-secret");
}

TEST(ServerOptionRequestHandlersTest, DirectoryPasswordChangesOnlyWhenAsked)
{
    World world;
    Client *root = world.loggedIn(request_world::kAdminName);
    ASSERT_TRUE(root->request<SetDirectoryServerOptionsResponse>(
        SetDirectoryServerOptionsRequest(1, directoryOptions("dir-secret", "cn=admin"), true)));
    const auto read
        = root->request<DirectoryServerOptionsResponse>(DirectoryServerOptionsRequest(2));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->directoryServerOptions(), directoryOptions(QString(), "cn=admin"));

    ASSERT_TRUE(root->request<SetDirectoryServerOptionsResponse>(
        SetDirectoryServerOptionsRequest(3, directoryOptions("other", "cn=manager"), false)));
    EXPECT_EQ(properties(world)->directoryServerOptions(),
              directoryOptions("dir-secret", "cn=manager"));
}

TEST(ServerOptionRequestHandlersTest, SwitchesAreStoredAndReadAsSent)
{
    World world;
    Client *root = world.loggedIn(request_world::kAdminName);
    ASSERT_TRUE(root->request<SetUserSelfRegistrationOptionsResponse>(
        SetUserSelfRegistrationOptionsRequest(1, UserSelfRegistrationOptions(true, false))));
    const auto registration
        = root->request<UserSelfRegistrationOptionsResponse>(UserSelfRegistrationOptionsRequest(2));
    ASSERT_TRUE(registration);
    EXPECT_EQ(registration->userSelfRegistrationOptions(),
              UserSelfRegistrationOptions(true, false));

    ASSERT_TRUE(root->request<SetPushNotificationOptionsResponse>(
        SetPushNotificationOptionsRequest(3, PushNotificationOptions(true))));
    const auto push
        = root->request<PushNotificationOptionsResponse>(PushNotificationOptionsRequest(4));
    ASSERT_TRUE(push);
    EXPECT_EQ(push->pushNotificationOptions(), PushNotificationOptions(true));
}

TEST(ServerOptionRequestHandlersTest, CertificateSecretsAreBlankedAndTheStoredKeyIsKept)
{
    World world;
    Client *root = world.loggedIn(request_world::kAdminName);
    const auto [certificate, key, passPhrase] = configuredCertificateTexts();
    const ServerSslOptions full(true, certificate, key, passPhrase);
    ASSERT_EQ(sslError(root, full, true), QString());
    EXPECT_EQ(properties(world)->serverSslOptions(), full);

    const auto read = root->request<ServerSslOptionsResponse>(ServerSslOptionsRequest(2));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->serverSslOptions(), ServerSslOptions(true, certificate, QString(), QString()));

    // Sending back what was read keeps the stored key and pass phrase.
    EXPECT_EQ(sslError(root, read->serverSslOptions(), false), QString());
    EXPECT_EQ(properties(world)->serverSslOptions(), full);
}

TEST(ServerOptionRequestHandlersTest, CertificatesThatDoNotLoadAreRefusedAndNothingIsStored)
{
    World world;
    Client *root = world.loggedIn(request_world::kAdminName);
    const auto [certificate, key, passPhrase] = configuredCertificateTexts();
    const server_core_test::TestCertificate other = server_core_test::makeTestCertificate(
        server_core_test::TestKeyType::P256, QStringLiteral("/CN=other"));

    // With the flag off nothing is checked, and no key is stored.
    ASSERT_EQ(sslError(root, ServerSslOptions(false, QString(), QString(), QString()), true),
              QString());
    const ServerSslOptions stored = properties(world)->serverSslOptions();
    EXPECT_EQ(stored, ServerSslOptions(false, QString(), QString(), QString()));

    struct Case
    {
        const char *name;
        ServerSslOptions options;
        bool exactText;
        QString text;
    };
    const Case cases[] = {
        {"no certificate", ServerSslOptions(true, QString(), key, passPhrase), true,
         "SSL Certificate is empty"},
        {"no key sent, none stored", ServerSslOptions(true, certificate, QString(), passPhrase),
         true, "SSL Private Key is empty"},
        {"wrong pass phrase", ServerSslOptions(true, certificate, key, "wrong"), false, QString()},
        {"key of another certificate",
         ServerSslOptions(true, certificate, QString::fromUtf8(other.keyPem), QString()), false,
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = sslError(root, c.options, true);
        if (c.exactText)
            EXPECT_EQ(text, c.text);
        else
            EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(properties(world)->serverSslOptions(), stored);
    }
}

TEST(ServerOptionRequestHandlersTest, HostingModeRefusesEveryCertificateRequest)
{
    World world;
    QuorixServer cloud(QuorixServerOptions(HostPort(QStringLiteral("127.0.0.1"), 0), true,
                                           world.attachmentsPath(), 1800, 604800),
                       world.engine(), nullptr);
    const ServerSslOptions before = properties(world)->serverSslOptions();
    for (const ServerSslOptions &options :
         {ServerSslOptions(false, QString(), QString(), QString()), before}) {
        network_message_processor_impl::SetServerSslOptionsRequestHandler handler(
            SetServerSslOptionsRequest(1, options, true));
        handler.init(kAdmin, QByteArray(), &cloud, nullptr);
        std::unique_ptr<Response> response(handler.handle());
        ASSERT_TRUE(response);
        EXPECT_EQ(response->error().errorText(),
                  "Setting SSL options on a cloud server doesn't make sense");
    }
    EXPECT_EQ(properties(world)->serverSslOptions(), before);
}

TEST(ServerOptionRequestHandlersTest, TestPushReachesOnlySessionsWithADeviceToken)
{
    World world;
    properties(world)->setPushNotificationOptions(PushNotificationOptions(true));
    Client *root = world.loggedIn(request_world::kAdminName);
    Client *phone = world.connect();
    ASSERT_TRUE(phone->request<request_world::HandshakeResponse>(
        request_world::HandshakeRequest(1, 21, HostPort())));
    const auto login = phone->request<request_world::LoginResponse>(request_world::LoginRequest(
        2, "alice", request_world::seededPassword("alice"), ClientType::Android, "device-1", true));
    ASSERT_TRUE(login);
    ASSERT_EQ(login->status(), LoginResponseStatus::Success);

    const QString line = QStringLiteral("Push notification not delivered, no push service:");
    {
        LogCapture log;
        const auto response
            = root->request<TestPushNotificationResponse>(TestPushNotificationRequest(5, 0));
        ASSERT_TRUE(response);
        EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::NoError);
        EXPECT_EQ(log.count(line), 0);
    }
    {
        LogCapture log;
        ASSERT_TRUE(root->request<TestPushNotificationResponse>(TestPushNotificationRequest(6, 1)));
        EXPECT_EQ(log.count(line), 1);
        EXPECT_TRUE(
            log.contains("userId=-1, roomId=-1, textMessageId=-1, isProductionCertificate=1"));
    }
}
