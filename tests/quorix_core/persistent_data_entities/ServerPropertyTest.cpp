#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ServerProperty.h"
#include "serialization/ArgMap.h"

namespace {

const QByteArray kGarbled = QByteArray::fromHex("ff01");

SmtpServerOptions sampleSmtp()
{
    return SmtpServerOptions(QStringLiteral("mail.example.org"), 25, QStringLiteral("bob"),
                             QStringLiteral("s3cret"), QStringLiteral("bob@example.org"),
                             QStringLiteral("Bob"), false, false);
}

DirectoryServerOptions sampleDirectory()
{
    return DirectoryServerOptions(true, HostPort(QStringLiteral("ldap"), 636), true,
                                  QStringLiteral("cn=admin"), QStringLiteral("hunter2"),
                                  QStringLiteral("dc=org"), QStringLiteral("uid"), true, 1000,
                                  DirectoryFieldMapping::defaultMapping());
}

WebApiAccessTokens sampleTokens()
{
    WebApiAccessTokens tokens;
    tokens.insert(WebApiAccessToken(3, -1, QByteArray(20, 't')));
    return tokens;
}

GlobalPermissions globalWithPublicRoomDenied()
{
    GlobalPermissions permissions;
    permissions.setCanCreatePublicRoom(PermissionState::Denied);
    return permissions;
}

RoomPermissions roomWithScreenSharingDenied()
{
    RoomPermissions permissions;
    permissions.setCanShareScreen(PermissionState::Denied);
    return permissions;
}

RoomPermissions roomWithScreenSharingDeniedOverGranted()
{
    RoomPermissions permissions = RoomPermissions::allGranted();
    permissions.setCanShareScreen(PermissionState::Denied);
    return permissions;
}

} // namespace

TEST(ServerPropertyTest, FromTypeAndDataNormalisesEveryType)
{
    struct Case
    {
        ServerPropertyType type;
        QByteArray good; // a record's byte form, kept as it is
        QByteArray fromEmpty; // data after reading an empty blob
        QByteArray fromGarbled; // data after reading kGarbled
    };
    const Case cases[] = {
        {ServerPropertyType::BasicGlobalPermissions, globalWithPublicRoomDenied().toByteArray(),
         GlobalPermissions().toByteArray(), GlobalPermissions().toByteArray()},
        {ServerPropertyType::WebApiAccessTokens, sampleTokens().toByteArray(), QByteArray(),
         QByteArray()},
        {ServerPropertyType::BasicPublicRoomPermissions,
         roomWithScreenSharingDenied().toByteArray(), RoomPermissions().toByteArray(),
         RoomPermissions().toByteArray()},
        {ServerPropertyType::BasicPrivateRoomPermissions,
         roomWithScreenSharingDenied().toByteArray(), RoomPermissions().toByteArray(),
         RoomPermissions().toByteArray()},
        {ServerPropertyType::ServerSslOptions, ServerSslOptions(true, "C", "K", "P").toByteArray(),
         ServerSslOptions().toByteArray(), ServerSslOptions().toByteArray()},
        // An undecodable row stands for the defaults, never for "off".
        {ServerPropertyType::PushNotificationOptions, PushNotificationOptions(false).toByteArray(),
         PushNotificationOptions::defaultOptions().toByteArray(),
         PushNotificationOptions::defaultOptions().toByteArray()},
        {ServerPropertyType::DirectoryServerOptions, sampleDirectory().toByteArray(), QByteArray(),
         QByteArray()},
        {ServerPropertyType::SmtpServerOptions, sampleSmtp().toByteArray(),
         SmtpServerOptions::defaultOptions().toByteArray(),
         SmtpServerOptions::defaultOptions().toByteArray()},
        {ServerPropertyType::UserSelfRegistrationOptions,
         UserSelfRegistrationOptions(true, true).toByteArray(), QByteArray::fromHex("01000100"),
         QByteArray::fromHex("01000100")},
        {ServerPropertyType::QuorixServerId, QByteArray::fromHex("00112233"), QByteArray(),
         kGarbled},
        {ServerPropertyType::SelfSignedSslCertificateOptions,
         SelfSignedSslCertificateOptions("cert", "key").toByteArray(), QByteArray(), QByteArray()},
    };
    LogCapture log;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type.name().toStdString());
        struct Blob
        {
            QByteArray in;
            QByteArray out;
        };
        for (const Blob &blob : {Blob {c.good, c.good}, Blob {QByteArray(), c.fromEmpty},
                                 Blob {kGarbled, c.fromGarbled}}) {
            SCOPED_TRACE(blob.in.toHex().toStdString());
            const ServerProperty property = ServerProperty::fromTypeAndData(c.type, blob.in);
            EXPECT_FALSE(property.isNull());
            EXPECT_EQ(property.type(), c.type);
            EXPECT_EQ(property.data().toHex(), blob.out.toHex());
            // Normalised data reads back to itself.
            EXPECT_EQ(ServerProperty::fromTypeAndData(c.type, property.data()), property);
        }
    }
}

TEST(ServerPropertyTest, UndefinedAndUnknownTypesGiveTheNullProperty)
{
    LogCapture log;
    const ServerProperty undefined
        = ServerProperty::fromTypeAndData(ServerPropertyType::Undefined, QByteArray("x"));
    EXPECT_TRUE(undefined.isNull());
    EXPECT_EQ(undefined, ServerProperty());
    EXPECT_TRUE(log.messages().isEmpty());

    const ServerProperty unknown = ServerProperty::fromTypeAndData(
        ServerPropertyType(ServerPropertyType::Value(5)), QByteArray("x"));
    EXPECT_TRUE(unknown.isNull());
    EXPECT_EQ(unknown.type(), ServerPropertyType::Undefined);
    EXPECT_TRUE(unknown.data().isEmpty());
    EXPECT_EQ(log.count(QStringLiteral("Unhandled:")), 1);
}

TEST(ServerPropertyTest, RecordConvertersRoundTripAndRefuseOtherTypes)
{
    const ServerProperty smtp = ServerProperty::fromSmtpServerOptions(sampleSmtp());
    const ServerProperty directory = ServerProperty::fromDirectoryServerOptions(sampleDirectory());
    const ServerProperty ssl
        = ServerProperty::fromServerSslOptions(ServerSslOptions(true, "C", "K", "P"));
    const ServerProperty push
        = ServerProperty::fromPushNotificationOptions(PushNotificationOptions::defaultOptions());
    const ServerProperty registration
        = ServerProperty::fromUserSelfRegistrationOptions(UserSelfRegistrationOptions(true, false));
    const ServerProperty certificate = ServerProperty::fromSelfSignedSslCertificateOptions(
        SelfSignedSslCertificateOptions("cert", "key"));
    const ServerProperty serverId = ServerProperty::fromQuorixServerId(QByteArray(16, '\x07'));
    const ServerProperty tokens = ServerProperty::fromWebApiAccessTokens(sampleTokens());

    EXPECT_EQ(smtp.type(), ServerPropertyType::SmtpServerOptions);
    EXPECT_FALSE(smtp.isNull());
    EXPECT_EQ(smtp.toSmtpServerOptions(), sampleSmtp());
    EXPECT_EQ(directory.toDirectoryServerOptions(), sampleDirectory());
    EXPECT_EQ(ssl.toServerSslOptions(), ServerSslOptions(true, "C", "K", "P"));
    EXPECT_EQ(push.toPushNotificationOptions(), PushNotificationOptions::defaultOptions());
    EXPECT_EQ(registration.toUserSelfRegistrationOptions(),
              UserSelfRegistrationOptions(true, false));
    EXPECT_EQ(certificate.toSelfSignedSslCertificateOptions(),
              SelfSignedSslCertificateOptions("cert", "key"));
    EXPECT_EQ(serverId.toQuorixServerId(), QByteArray(16, '\x07'));
    EXPECT_EQ(tokens.toWebApiAccessTokens(), sampleTokens());
    EXPECT_EQ(tokens.toWebApiAccessTokens().userIdByToken(QByteArray(20, 't')), 3);

    // A property of another type, and the null property, give null records,
    // never the defaults.
    for (const ServerProperty &other : {directory, ServerProperty()}) {
        EXPECT_TRUE(other.toSmtpServerOptions().isNull());
        EXPECT_NE(other.toSmtpServerOptions(), SmtpServerOptions::defaultOptions());
        EXPECT_TRUE(other.toPushNotificationOptions().isNull());
        EXPECT_TRUE(other.toServerSslOptions().isNull());
        EXPECT_TRUE(other.toUserSelfRegistrationOptions().isNull());
        EXPECT_TRUE(other.toSelfSignedSslCertificateOptions().isNull());
        EXPECT_TRUE(other.toQuorixServerId().isEmpty());
        EXPECT_TRUE(other.toWebApiAccessTokens().userIdToTokenMap().isEmpty());
    }
    EXPECT_TRUE(smtp.toDirectoryServerOptions().isNull());
}

TEST(ServerPropertyTest, GarbledRecordsConvertToTheirNullOrDefaultValues)
{
    LogCapture log;
    const ServerProperty push
        = ServerProperty::fromTypeAndData(ServerPropertyType::PushNotificationOptions, kGarbled);
    EXPECT_EQ(push.toPushNotificationOptions(), PushNotificationOptions::defaultOptions());
    EXPECT_TRUE(push.toPushNotificationOptions().isPushNotificationsEnabled());
    const ServerProperty smtp
        = ServerProperty::fromTypeAndData(ServerPropertyType::SmtpServerOptions, kGarbled);
    EXPECT_EQ(smtp.toSmtpServerOptions(), SmtpServerOptions::defaultOptions());
    EXPECT_EQ(smtp.toSmtpServerOptions().smtpServerPort(), 587);
    EXPECT_TRUE(
        log.messages(QtCriticalMsg)
            .contains(QStringLiteral(
                "Undecodable server property PushNotificationOptions read as the defaults")));
    EXPECT_TRUE(log.messages(QtCriticalMsg)
                    .contains(QStringLiteral(
                        "Undecodable server property SmtpServerOptions read as the defaults")));

    const ServerProperty directory
        = ServerProperty::fromTypeAndData(ServerPropertyType::DirectoryServerOptions, kGarbled);
    EXPECT_FALSE(directory.isNull());
    EXPECT_TRUE(directory.data().isEmpty());
    EXPECT_TRUE(directory.toDirectoryServerOptions().isNull());
}

TEST(ServerPropertyTest, PermissionsResolveOverAllGranted)
{
    EXPECT_EQ(ServerProperty().toBasicGlobalPermissions(), GlobalPermissions::allGranted());
    EXPECT_EQ(ServerProperty().toBasicPublicRoomPermissions(), RoomPermissions::allGranted());
    EXPECT_EQ(ServerProperty().toBasicPrivateRoomPermissions(), RoomPermissions::allGranted());

    const ServerProperty publicRooms
        = ServerProperty::fromBasicPublicRoomPermissions(roomWithScreenSharingDenied());
    RoomPermissions expectedRoom = RoomPermissions::allGranted();
    expectedRoom.setCanShareScreen(PermissionState::Denied);
    EXPECT_EQ(publicRooms.toBasicPublicRoomPermissions(), expectedRoom);
    // The stored layer of another type says nothing.
    EXPECT_EQ(publicRooms.toBasicPrivateRoomPermissions(), RoomPermissions::allGranted());
    EXPECT_EQ(publicRooms.toBasicGlobalPermissions(), GlobalPermissions::allGranted());

    const ServerProperty privateRooms
        = ServerProperty::fromBasicPrivateRoomPermissions(roomWithScreenSharingDenied());
    EXPECT_EQ(privateRooms.toBasicPrivateRoomPermissions(), expectedRoom);
    EXPECT_EQ(privateRooms.toBasicPublicRoomPermissions(), RoomPermissions::allGranted());

    GlobalPermissions expectedGlobal = GlobalPermissions::allGranted();
    expectedGlobal.setCanCreatePublicRoom(PermissionState::Denied);
    EXPECT_EQ(ServerProperty::fromBasicGlobalPermissions(globalWithPublicRoomDenied())
                  .toBasicGlobalPermissions(),
              expectedGlobal);
    // A stored Granted stands too.
    EXPECT_EQ(ServerProperty::fromBasicGlobalPermissions(GlobalPermissions::allGranted())
                  .toBasicGlobalPermissions(),
              GlobalPermissions::allGranted());
}

TEST(ServerPropertyTest, Equality)
{
    LogCapture log;
    const ServerProperty a = ServerProperty::fromQuorixServerId(QByteArray("id"));
    EXPECT_EQ(a, ServerProperty::fromTypeAndData(ServerPropertyType::QuorixServerId, "id"));
    EXPECT_NE(a, ServerProperty::fromQuorixServerId(QByteArray("id2")));
    EXPECT_NE(ServerProperty::fromPushNotificationOptions(PushNotificationOptions(false)),
              ServerProperty::fromTypeAndData(ServerPropertyType::UserSelfRegistrationOptions,
                                              QByteArray::fromHex("0100")));
    EXPECT_NE(ServerProperty(), ServerProperty::fromQuorixServerId(QByteArray()));
}

TEST(ServerPropertyTest, DebugTextsShowTheRecordsWithoutSecrets)
{
    struct Case
    {
        const char *name;
        ServerProperty property;
        QString expected;
    };
    const Case cases[] = {
        {"null", ServerProperty(), "ServerProperty[Null]"},
        {"server id", ServerProperty::fromQuorixServerId(QByteArray::fromHex("00ff10")),
         "ServerProperty[m_type=QuorixServerId, QString(toQuorixServerId().toHex())=00ff10]"},
        {"tokens", ServerProperty::fromWebApiAccessTokens(sampleTokens()),
         "ServerProperty[m_type=WebApiAccessTokens, "
         "toWebApiAccessTokens()=WebApiAccessTokens[m_userIdToTokenMap.size()=1]]"},
        {"push", ServerProperty::fromPushNotificationOptions(PushNotificationOptions(true)),
         "ServerProperty[m_type=PushNotificationOptions, "
         "toPushNotificationOptions()=PushNotificationOptions[m_isPushNotificationsEnabled=true]]"},
        {"smtp", ServerProperty::fromSmtpServerOptions(sampleSmtp()),
         "ServerProperty[m_type=SmtpServerOptions, toSmtpServerOptions()=" + sampleSmtp().toString()
             + "]"},
        {"directory", ServerProperty::fromDirectoryServerOptions(sampleDirectory()),
         "ServerProperty[m_type=DirectoryServerOptions, toDirectoryServerOptions()="
             + sampleDirectory().toString() + "]"},
        {"global permissions",
         ServerProperty::fromBasicGlobalPermissions(globalWithPublicRoomDenied()),
         "ServerProperty[m_type=BasicGlobalPermissions, toBasicGlobalPermissions()=" +
             [] {
                 GlobalPermissions p = GlobalPermissions::allGranted();
                 p.setCanCreatePublicRoom(PermissionState::Denied);
                 return p.toString();
             }()
             + "]"},
        {"public room permissions",
         ServerProperty::fromBasicPublicRoomPermissions(roomWithScreenSharingDenied()),
         "ServerProperty[m_type=BasicPublicRoomPermissions, toBasicPublicRoomPermissions()="
             + roomWithScreenSharingDeniedOverGranted().toString() + "]"},
        {"private room permissions",
         ServerProperty::fromBasicPrivateRoomPermissions(roomWithScreenSharingDenied()),
         "ServerProperty[m_type=BasicPrivateRoomPermissions, toBasicPrivateRoomPermissions()="
             + roomWithScreenSharingDeniedOverGranted().toString() + "]"},
        {"ssl", ServerProperty::fromServerSslOptions(ServerSslOptions(false, "C", "K", "")),
         "ServerProperty[m_type=ServerSslOptions, toServerSslOptions()=ServerSslOptions["
         "m_isUseCaCertificateForSsl=false, m_caCertificateInPem=C, "
         "m_caCertificatePrivateKey.size()=1, m_privateKeyPassword.size()=0]]"},
        {"self-registration",
         ServerProperty::fromUserSelfRegistrationOptions(UserSelfRegistrationOptions(false, true)),
         "ServerProperty[m_type=UserSelfRegistrationOptions, toUserSelfRegistrationOptions()="
         "UserSelfRegistrationOptions[m_isUserSelfRegistrationEnabled=false, "
         "m_isEmailVerificationRequired=true]]"},
        {"self-signed",
         ServerProperty::fromSelfSignedSslCertificateOptions(
             SelfSignedSslCertificateOptions("cert", "secret-key")),
         "ServerProperty[m_type=SelfSignedSslCertificateOptions, "
         "toSelfSignedSslCertificateOptions()=SelfSignedSslCertificateOptions["
         "m_caCertificateInPem.size()=4, m_privateKeyInPem.size()=10]]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.property.toString(), c.expected);
    }
    const QString ssl
        = ServerProperty::fromServerSslOptions(ServerSslOptions(true, "CERT", "KEYTEXT", "PHRASE"))
              .toString();
    const QString smtp = ServerProperty::fromSmtpServerOptions(sampleSmtp()).toString();
    const QString directory
        = ServerProperty::fromDirectoryServerOptions(sampleDirectory()).toString();
    EXPECT_TRUE(ssl.contains(QStringLiteral("m_caCertificatePrivateKey.size()=7")));
    for (const QString &text : {ssl, smtp, directory}) {
        for (const char *secret : {"KEYTEXT", "PHRASE", "s3cret", "hunter2"}) {
            EXPECT_FALSE(text.contains(QLatin1String(secret))) << text.toStdString();
        }
    }
}
