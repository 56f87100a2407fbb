#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpServer>

#include "CheckEmailAddressVerificationCodeRequest.h"
#include "IsUserNameAvailableRequest.h"
#include "LoopbackPort.h"
#include "RequestWorld.h"
#include "SendEmailAddressVerificationCodeRequest.h"
#include "ServerPropertyEngine.h"
#include "SmtpTestServer.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSelfRegistrationRequest.h"
#include "impl/EmailAddressVerificationDataPool.h"

using namespace client_server_protocol;
using network_message_processor_impl::EmailAddressVerificationData;
using network_message_processor_impl::EmailAddressVerificationDataPool;
using request_world::Client;
using request_world::World;

namespace {

// A client that shook hands and never logs in, as a visitor's.
Client *visitor(World &world)
{
    Client *client = world.connect();
    EXPECT_TRUE(client->request<request_world::HandshakeResponse>(
        request_world::HandshakeRequest(1, 21, HostPort())));
    return client;
}

void setRegistration(World &world, bool enabled, bool verification)
{
    world.engine()->serverPropertyEngine()->setUserSelfRegistrationOptions(
        UserSelfRegistrationOptions(enabled, verification));
}

void setMail(World &world, quint16 port, bool smtps = false,
             const QString &password = SmtpTestServer::password())
{
    world.engine()->serverPropertyEngine()->setSmtpServerOptions(
        SmtpServerOptions(QStringLiteral("127.0.0.1"), port, SmtpTestServer::userName(), password,
                          QStringLiteral("server@example.org"), QString(), smtps, false));
}

std::shared_ptr<SendEmailAddressVerificationCodeResponse>
sendCode(Client *client, const QString &userName, const QString &emailAddress)
{
    return client->request<SendEmailAddressVerificationCodeResponse>(
        SendEmailAddressVerificationCodeRequest(7, userName, emailAddress));
}

bool checkCode(Client *client, const QString &userName, const QString &emailAddress,
               const QString &code)
{
    const auto response = client->request<CheckEmailAddressVerificationCodeResponse>(
        CheckEmailAddressVerificationCodeRequest(8, userName, emailAddress, code));
    return response && response->isVerificationCodeValid();
}

UserSelfRegistrationError registerUser(Client *client, const QString &userName,
                                       const QString &password, const QString &emailAddress,
                                       const QString &code)
{
    const auto response = client->request<UserSelfRegistrationResponse>(
        UserSelfRegistrationRequest(9, userName, password, emailAddress, code));
    return response ? response->userSelfRegistrationError()
                    : UserSelfRegistrationError::UnspecifiedError;
}

EmailAddressVerificationDataPool *pool(World &world)
{
    return EmailAddressVerificationDataPool::instance(world.server());
}

} // namespace

TEST(SelfRegistrationRequestHandlersTest, PoolKeepsCodesFiveMinutesAndOnePerNameAndAddress)
{
    QObject parent;
    EmailAddressVerificationDataPool pool(&parent);
    qint64 now = 1000000;
    pool.setClock([&] { return now; });
    const EmailAddressVerificationData first = pool.createVerificationData("ann", "ann@x.org");
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{16}$").match(first.verificationCode()).hasMatch());
    EXPECT_EQ(first.createdUtcMillis(), now);

    now += EmailAddressVerificationDataPool::kMaxAgeMillis;
    pool.service();
    EXPECT_EQ(pool.findByUserName("ann").verificationCode(), first.verificationCode());
    now += 1;
    // Found neither before nor after the purge once it is too old.
    EXPECT_TRUE(pool.findByUserName("ann").isNull());
    pool.service();
    EXPECT_TRUE(pool.findByUserName("ann").isNull());

    // A new code for the name, or for the address under another name,
    // replaces the old one at once.
    const EmailAddressVerificationData a = pool.createVerificationData("ann", "ann@x.org");
    const EmailAddressVerificationData b = pool.createVerificationData("ann", "ann@y.org");
    EXPECT_NE(a.verificationCode(), b.verificationCode());
    EXPECT_EQ(pool.findByUserName("ann").emailAddress(), "ann@y.org");
    pool.createVerificationData("bob", "ann@y.org");
    EXPECT_TRUE(pool.findByUserName("ann").isNull());
    EXPECT_EQ(pool.findByUserName("bob").emailAddress(), "ann@y.org");
}

TEST(SelfRegistrationRequestHandlersTest, OnePoolPerServerAndCodesCheckedExactly)
{
    World world;
    EXPECT_EQ(pool(world), pool(world));
    EXPECT_EQ(pool(world)->parent(), world.server());
    const EmailAddressVerificationData data
        = pool(world)->createVerificationData("ann", "ann@x.org");
    Client *client = visitor(world);
    EXPECT_TRUE(checkCode(client, "ann", "ann@x.org", data.verificationCode()));
    // The entry stays after a check.
    EXPECT_TRUE(checkCode(client, "ann", "ann@x.org", data.verificationCode()));
    EXPECT_FALSE(checkCode(client, "ann", "other@x.org", data.verificationCode()));
    EXPECT_FALSE(checkCode(client, "Ann", "ann@x.org", data.verificationCode()));
    EXPECT_FALSE(checkCode(client, "ann", "ann@x.org", data.verificationCode().toUpper()));
}

TEST(SelfRegistrationRequestHandlersTest, UserNameAvailability)
{
    World world;
    Client *client = visitor(world);
    const struct
    {
        QString name;
        bool available;
    } cases[] = {
        {"newcomer", true},
        {"alice", false},
        {"", false},
        {QString(129, u'x'), false},
        {QString::fromUtf8("jürgen"), false},
        {"tab\tname", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const auto response
            = client->request<IsUserNameAvailableResponse>(IsUserNameAvailableRequest(3, c.name));
        ASSERT_TRUE(response);
        EXPECT_EQ(response->isUserNameAvailable(), c.available);
    }
}

TEST(SelfRegistrationRequestHandlersTest, RegistrationOutcomes)
{
    World world;
    Client *client = visitor(world);
    setRegistration(world, false, false);
    EXPECT_EQ(registerUser(client, "", "pw", "", ""),
              UserSelfRegistrationError::UserSelfRegistrationDisabled);

    setRegistration(world, true, false);
    EXPECT_EQ(registerUser(client, "alice", "password", "", ""),
              UserSelfRegistrationError::InvalidUserName);
    EXPECT_EQ(registerUser(client, "new one\n", "password", "", ""),
              UserSelfRegistrationError::InvalidUserName);
    EXPECT_EQ(registerUser(client, "newcomer", "has blank", "", ""),
              UserSelfRegistrationError::InvalidPassword);
    EXPECT_EQ(registerUser(client, "newcomer", "", "", ""),
              UserSelfRegistrationError::InvalidPassword);
    // Without verification the address and code are ignored.
    EXPECT_EQ(registerUser(client, "newcomer", "pass-word", "n@x.org", "nonsense"),
              UserSelfRegistrationError::NoError);
    const User plain = world.engine()->userEngine()->findUserByUserName("newcomer");
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(plain.passwordHash(), User::passwordHash("pass-word"));
    EXPECT_EQ(plain.status().value(), UserStatus::Active);
    EXPECT_FALSE(plain.isAdmin());
    EXPECT_TRUE(plain.properties().emailAddresses().isEmpty());

    setRegistration(world, true, true);
    const EmailAddressVerificationData data
        = pool(world)->createVerificationData("verified", "v@x.org");
    EXPECT_EQ(registerUser(client, "verified", "pass-word", "v@x.org", "0000000000000000"),
              UserSelfRegistrationError::EmailAddressVerificationFailed);
    EXPECT_EQ(registerUser(client, "verified", "pass-word", "w@x.org", data.verificationCode()),
              UserSelfRegistrationError::EmailAddressVerificationFailed);
    EXPECT_EQ(registerUser(client, "verified", "pass-word", "v@x.org", data.verificationCode()),
              UserSelfRegistrationError::NoError);
    const User verified = world.engine()->userEngine()->findUserByUserName("verified");
    ASSERT_FALSE(verified.isNull());
    EXPECT_EQ(verified.properties().emailAddresses(), QStringList {"v@x.org"});
}

TEST(SelfRegistrationRequestHandlersTest, CodeRequestsRefusedBeforeAnyMail)
{
    World world;
    Client *client = visitor(world);
    UserProperties withAddress;
    withAddress.setEmailAddress("taken@x.org");
    world.engine()->userEngine()->createUser(User(world.engine()->userEngine()->nextUserId(),
                                                  "holder", User::passwordHash("pw"),
                                                  UserStatus::Active, false, withAddress, 1, 1));
    using E = SendEmailAddressVerificationCodeError;
    const struct
    {
        const char *name;
        bool enabled;
        bool verification;
        QString userName;
        QString address;
        E::Value error;
    } cases[] = {
        {"registration off", false, true, "ann", "ann@x.org", E::UserSelfRegistrationDisabled},
        {"verification off", true, false, "ann", "ann@x.org", E::EmailAddressVerificationDisabled},
        {"name taken", true, true, "alice", "ann@x.org", E::UsernameIsAlreadyInUse},
        {"address taken", true, true, "ann", "taken@x.org", E::EmailAddressIsAlreadyInUse},
        {"header in name", true, true, "ann\r\nBcc: eve@x.org", "ann@x.org", E::UnspecifiedError},
        {"command in address", true, true, "ann", "ann@x.org>\r\nRCPT TO:<eve@x.org",
         E::UnspecifiedError},
        {"two addresses", true, true, "ann", "ann@x.org, eve@x.org", E::UnspecifiedError},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setRegistration(world, c.enabled, c.verification);
        const auto response = sendCode(client, c.userName, c.address);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->sendEmailAddressVerificationCodeError().value(), c.error);
        EXPECT_TRUE(pool(world)->findByUserName(c.userName).isNull());
    }
}

TEST(SelfRegistrationRequestHandlersTest, CodeIsMailedOverStartTlsAndRegistersTheUser)
{
    SmtpTestServer mail;
    ASSERT_TRUE(mail.start(SmtpTestServer::Mode::StartTls));
    World world;
    setRegistration(world, true, true);
    setMail(world, mail.port());
    Client *client = visitor(world);
    const auto response = sendCode(client, "newcomer", "newcomer@example.org");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->sendEmailAddressVerificationCodeError().value(),
              SendEmailAddressVerificationCodeError::NoError);
    EXPECT_EQ(response->errorString(), QString());

    ASSERT_TRUE(mail.waitForEvents("mail", 1));
    const QJsonObject envelope = mail.events("mail").at(0);
    EXPECT_TRUE(envelope.value("tls").toBool());
    EXPECT_EQ(envelope.value("mail_from").toString(), "server@example.org");
    const QByteArray content = mail.mailContent(0);
    EXPECT_TRUE(content.contains("Subject: Email Address Verification Code\r\n"));
    EXPECT_TRUE(content.contains("From: Quorix Server\r\n <server@example.org>"))
        << content.toStdString();
    EXPECT_TRUE(content.contains("To: newcomer\r\n <newcomer@example.org>"));
    const QByteArray body
        = QByteArray::fromBase64(content.mid(content.indexOf("\r\n\r\n") + 4).replace("\r\n", ""));
    const QString code = pool(world)->findByUserName("newcomer").verificationCode();
    EXPECT_EQ(QString::fromUtf8(body), "Your verification code is: " + code);

    EXPECT_TRUE(checkCode(client, "newcomer", "newcomer@example.org", code));
    EXPECT_EQ(registerUser(client, "newcomer", "pass-word", "newcomer@example.org", code),
              UserSelfRegistrationError::NoError);
}

TEST(SelfRegistrationRequestHandlersTest, MailFailuresAreReportedAndTheCodeStays)
{
    SmtpTestServer smtps;
    ASSERT_TRUE(smtps.start(SmtpTestServer::Mode::Smtps));
    World world;
    setRegistration(world, true, true);
    Client *client = visitor(world);

    // The stored choice of implicit TLS is honoured.
    setMail(world, smtps.port(), true);
    auto response = sendCode(client, "ann", "ann@example.org");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->sendEmailAddressVerificationCodeError().value(),
              SendEmailAddressVerificationCodeError::NoError);

    setMail(world, smtps.port(), true, QStringLiteral("wrong"));
    response = sendCode(client, "bob2", "bob2@example.org");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->sendEmailAddressVerificationCodeError().value(),
              SendEmailAddressVerificationCodeError::EmailSendingError);
    EXPECT_EQ(response->errorString(), "SmtpClient::ErrorCode: 2");
    EXPECT_FALSE(pool(world)->findByUserName("bob2").isNull());

    setMail(world, freeLoopbackPort());
    response = sendCode(client, "carl", "carl@example.org");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->errorString(), "SmtpClient::ErrorCode: 1");
}

TEST(SelfRegistrationRequestHandlersTest, SilentMailServerTimesOutAfterFifteenSeconds)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    World world;
    setRegistration(world, true, true);
    setMail(world, silent.serverPort());
    Client *client = visitor(world);
    QElapsedTimer elapsed;
    elapsed.start();
    const auto response = sendCode(client, "ann", "ann@example.org");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->sendEmailAddressVerificationCodeError().value(),
              SendEmailAddressVerificationCodeError::TimedOut);
    EXPECT_EQ(response->errorString(), QString());
    EXPECT_GE(elapsed.elapsed(), 14000);
    EXPECT_FALSE(pool(world)->findByUserName("ann").isNull());
}
