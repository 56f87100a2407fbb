#include <gtest/gtest.h>

#include <functional>

#include "LogCapture.h"
#include "PushNotificationOptions.h"
#include "SelfSignedSslCertificateOptions.h"
#include "ServerSslOptions.h"
#include "SmtpServerOptions.h"
#include "UserSelfRegistrationOptions.h"
#include "serialization/ArgList.h"

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

const SmtpServerOptions kSmtp(QStringLiteral("mail.example.org"), 465, QStringLiteral("bob"),
                              QStringLiteral("s3cret"), QStringLiteral("bob@example.org"),
                              QStringLiteral("Bob"), true, false);
const ServerSslOptions kSsl(true, QStringLiteral("CERT"), QStringLiteral("PRIVATEKEY"),
                            QStringLiteral("pass"));

} // namespace

TEST(SettingsRecordsTest, NullAndDefaultValues)
{
    EXPECT_TRUE(PushNotificationOptions().isNull());
    EXPECT_FALSE(PushNotificationOptions().isPushNotificationsEnabled());
    EXPECT_FALSE(PushNotificationOptions::defaultOptions().isNull());
    EXPECT_TRUE(PushNotificationOptions::defaultOptions().isPushNotificationsEnabled());
    EXPECT_EQ(&PushNotificationOptions::defaultOptions(),
              &PushNotificationOptions::defaultOptions());

    const SmtpServerOptions &smtp = SmtpServerOptions::defaultOptions();
    EXPECT_FALSE(smtp.isNull());
    EXPECT_EQ(smtp.smtpServerPort(), 587);
    EXPECT_FALSE(smtp.useSmtpsProtocol());
    EXPECT_FALSE(smtp.isUnencryptedSmtpConnectionAllowed());
    EXPECT_TRUE(smtp.smtpServerHost().isEmpty());
    EXPECT_EQ(SmtpServerOptions().smtpServerPort(), 0);
    EXPECT_TRUE(SmtpServerOptions().isNull());

    EXPECT_FALSE(ServerSslOptions::defaultOptions().isNull());
    EXPECT_FALSE(ServerSslOptions::defaultOptions().isUseCaCertificateForSsl());
    EXPECT_TRUE(ServerSslOptions().isNull());

    EXPECT_FALSE(UserSelfRegistrationOptions::defaultOptions().isNull());
    EXPECT_FALSE(UserSelfRegistrationOptions::defaultOptions().isUserSelfRegistrationEnabled());
    EXPECT_FALSE(UserSelfRegistrationOptions::defaultOptions().isEmailVerificationRequired());
    EXPECT_TRUE(UserSelfRegistrationOptions().isNull());

    EXPECT_TRUE(SelfSignedSslCertificateOptions().isNull());
}

TEST(SettingsRecordsTest, GoldenByteForms)
{
    struct Case
    {
        const char *name;
        QByteArray actual;
        QByteArray expected;
    };
    const Case cases[] = {
        {"null push options", PushNotificationOptions().toByteArray(), hex("0100")},
        {"default push options", PushNotificationOptions::defaultOptions().toByteArray(),
         hex("0101")},
        {"null self-registration", UserSelfRegistrationOptions().toByteArray(), hex("01000100")},
        {"self-registration on, verification off",
         UserSelfRegistrationOptions(true, false).toByteArray(), hex("01010100")},
        {"null ssl options", ServerSslOptions().toByteArray(),
         hex("01001a000000001a000000001a00000000")},
        {"ssl options", ServerSslOptions(true, "A", "BC", "").toByteArray(),
         hex("01011a01000000411a0200000042431a00000000")},
        {"default smtp options", SmtpServerOptions::defaultOptions().toByteArray(),
         hex("1a00000000054b021a000000001a000000001a000000001a0000000001000100")},
        {"smtp options", SmtpServerOptions("h", 25, "u", "p", "e", "d", false, true).toByteArray(),
         hex("1a0100000068051900"
             "1a01000000751a01000000701a01000000651a01000000640100"
             "0101")},
        {"null self-signed certificate", SelfSignedSslCertificateOptions().toByteArray(),
         QByteArray()},
        {"self-signed certificate", SelfSignedSslCertificateOptions("ab", "c").toByteArray(),
         hex("1802000000616218010000006"
             "3")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual.toHex(), c.expected.toHex());
    }
}

TEST(SettingsRecordsTest, ByteFormsRoundTrip)
{
    LogCapture log;
    EXPECT_EQ(SmtpServerOptions::fromByteArray(kSmtp.toByteArray()), kSmtp);
    EXPECT_EQ(
        SmtpServerOptions::fromByteArray(SmtpServerOptions().toByteArray()),
        SmtpServerOptions(QString(), 0, QString(), QString(), QString(), QString(), false, false));
    EXPECT_EQ(ServerSslOptions::fromByteArray(kSsl.toByteArray()), kSsl);
    EXPECT_EQ(PushNotificationOptions::fromByteArray(hex("0101")), PushNotificationOptions(true));
    EXPECT_EQ(UserSelfRegistrationOptions::fromByteArray(hex("01000101")),
              UserSelfRegistrationOptions(false, true));
    const SelfSignedSslCertificateOptions cert(QByteArray("-----BEGIN CERTIFICATE-----"),
                                               QByteArray("-----BEGIN PRIVATE KEY-----"));
    EXPECT_EQ(SelfSignedSslCertificateOptions::fromByteArray(cert.toByteArray()), cert);
    // A certificate record whose blobs are empty is not the null record.
    const SelfSignedSslCertificateOptions empty {QByteArray(), QByteArray()};
    EXPECT_FALSE(SelfSignedSslCertificateOptions::fromByteArray(empty.toByteArray()).isNull());
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(SettingsRecordsTest, UnreadableBlobsGiveTheNullValueAndOneLine)
{
    ArgList sevenSmtpItems;
    sevenSmtpItems.addString("h");
    sevenSmtpItems.addUInt16(25);
    for (int i = 0; i < 4; ++i) {
        sevenSmtpItems.addString("x");
    }
    sevenSmtpItems.addBool(true);

    ArgList pushAsInt32;
    pushAsInt32.addInt32(1);

    struct Case
    {
        const char *name;
        std::function<bool()> readsNull;
        const char *logFragment; // nullptr: nothing logged
    };
    const Case cases[] = {
        {"empty ssl blob", [] { return ServerSslOptions::fromByteArray(QByteArray()).isNull(); },
         "Cannot read bool by index 0"},
        {"empty push blob",
         [] { return PushNotificationOptions::fromByteArray(QByteArray()).isNull(); },
         "Cannot read bool by index 0"},
        {"empty smtp blob", [] { return SmtpServerOptions::fromByteArray(QByteArray()).isNull(); },
         "Cannot read QString by index 0"},
        {"empty self-registration blob",
         [] { return UserSelfRegistrationOptions::fromByteArray(QByteArray()).isNull(); },
         "Cannot read bool by index 0"},
        {"empty self-signed blob",
         [] { return SelfSignedSslCertificateOptions::fromByteArray(QByteArray()).isNull(); },
         nullptr},
        {"smtp blob of seven items",
         [&] { return SmtpServerOptions::fromByteArray(sevenSmtpItems.toByteArray()).isNull(); },
         "Cannot read bool by index 7"},
        {"push flag of another type",
         [&] { return PushNotificationOptions::fromByteArray(pushAsInt32.toByteArray()).isNull(); },
         "Cannot read bool by index 0"},
        {"garbled ssl blob", [] { return ServerSslOptions::fromByteArray(hex("01")).isNull(); },
         "Cannot create ArgList from QByteArray"},
        {"garbled self-signed blob",
         [] { return SelfSignedSslCertificateOptions::fromByteArray(hex("ff00")).isNull(); },
         "Cannot create ArgList from QByteArray"},
        {"self-signed blob with one item",
         [] { return SelfSignedSslCertificateOptions::fromByteArray(hex("1800000000")).isNull(); },
         "Cannot read QByteArray by index 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_TRUE(c.readsNull());
        if (c.logFragment) {
            ASSERT_EQ(log.messages(QtCriticalMsg).size(), 1);
            EXPECT_TRUE(log.messages(QtCriticalMsg).first().contains(c.logFragment))
                << log.messages().first().toStdString();
        } else {
            EXPECT_TRUE(log.messages().isEmpty());
        }
    }
}

TEST(SettingsRecordsTest, ItemsAfterTheLastAreIgnored)
{
    ArgList args;
    args.addBool(true);
    args.addBool(true);
    args.addInt32(99);
    LogCapture log;
    EXPECT_EQ(UserSelfRegistrationOptions::fromByteArray(args.toByteArray()),
              UserSelfRegistrationOptions(true, true));
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(SettingsRecordsTest, DebugTextsShowSecretsOnlyByLength)
{
    struct Case
    {
        const char *name;
        QString actual;
        QString expected;
    };
    const Case cases[] = {
        {"null push", PushNotificationOptions().toString(), "PushNotificationOptions[Null]"},
        {"default push", PushNotificationOptions::defaultOptions().toString(),
         "PushNotificationOptions[m_isPushNotificationsEnabled=true]"},
        {"smtp", kSmtp.toString(),
         "SmtpServerOptions[m_smtpServerHost=mail.example.org, m_smtpServerPort=465, "
         "m_userName=bob, m_password.size()=6, m_senderEmail=bob@example.org, "
         "m_senderDisplayName=Bob, m_useSmtpsProtocol=true, "
         "m_isUnencryptedSmtpConnectionAllowed=false]"},
        {"null smtp", SmtpServerOptions().toString(), "SmtpServerOptions[Null]"},
        {"ssl", kSsl.toString(),
         "ServerSslOptions[m_isUseCaCertificateForSsl=true, m_caCertificateInPem=CERT, "
         "m_caCertificatePrivateKey.size()=10, m_privateKeyPassword.size()=4]"},
        {"self-registration", UserSelfRegistrationOptions(true, false).toString(),
         "UserSelfRegistrationOptions[m_isUserSelfRegistrationEnabled=true, "
         "m_isEmailVerificationRequired=false]"},
        {"self-signed", SelfSignedSslCertificateOptions("abc", "de").toString(),
         "SelfSignedSslCertificateOptions[m_caCertificateInPem.size()=3, "
         "m_privateKeyInPem.size()=2]"},
        {"null self-signed", SelfSignedSslCertificateOptions().toString(),
         "SelfSignedSslCertificateOptions[Null]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
    EXPECT_FALSE(kSmtp.toString().contains(QStringLiteral("s3cret")));
    EXPECT_FALSE(kSsl.toString().contains(QStringLiteral("PRIVATEKEY")));
}
