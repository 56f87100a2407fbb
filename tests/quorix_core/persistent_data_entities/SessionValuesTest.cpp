#include <gtest/gtest.h>

#include "LogCapture.h"
#include "UserSessionInfo.h"
#include "UserSessionInfoList.h"
#include "UserSessionSettings.h"
#include "UserSessionSnapshot.h"
#include "UserSessionSnapshotProperties.h"
#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"

TEST(SessionValuesTest, SnapshotPropertiesRoundTripForEveryClientType)
{
    LogCapture log;
    for (int type = 0; type <= 6; ++type) {
        SCOPED_TRACE(type);
        const UserSessionSnapshotProperties properties(
            ClientType::fromInt(type), QStringLiteral("device-token"), QStringLiteral("voip-token"),
            QByteArray(32, '\x5a'), type % 2 == 0);
        EXPECT_EQ(UserSessionSnapshotProperties::fromByteArray(properties.toByteArray()),
                  properties);
    }
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(SessionValuesTest, SnapshotPropertiesByteForm)
{
    // Key 1 an Int8, then two Strings, a ByteArray and a Bool, each in its
    // own one-item list.
    const UserSessionSnapshotProperties properties(ClientType::Web, QStringLiteral("a"), QString(),
                                                   QByteArray("k"), true);
    EXPECT_EQ(properties.toByteArray().toHex(),
              QByteArray("040100"
                         "18020000000206"
                         "040200"
                         "18060000001a0100000061"
                         "040300"
                         "18050000001a00000000"
                         "040400"
                         "180600000018010000006b"
                         "040500"
                         "18020000000101"));
}

TEST(SessionValuesTest, SnapshotPropertiesDefaultsAndClientTypeReading)
{
    const UserSessionSnapshotProperties defaults;
    EXPECT_EQ(defaults.clientType(), ClientType::Unknown);
    EXPECT_TRUE(defaults.clientDeviceToken().isEmpty());
    EXPECT_FALSE(defaults.isClientSignedByProductionCertificate());

    ArgMap withoutClientType;
    withoutClientType.setValue(2, QStringLiteral("token"));
    ArgMap clientTypeZero;
    clientTypeZero.setValue(1, qint8(0));
    ArgMap clientTypeAsInt32;
    clientTypeAsInt32.setValue(1, qint32(4));
    ArgMap clientTypeSeven;
    clientTypeSeven.setValue(1, qint8(7));

    struct Case
    {
        const char *name;
        QByteArray bytes;
        ClientType expected;
        const char *logged; // nullptr: nothing
    };
    const Case cases[] = {
        {"no key 1", withoutClientType.toByteArray(), ClientType::Unknown,
         "Unexpected intValue: -1"},
        {"key 1 holds 0", clientTypeZero.toByteArray(), ClientType::Unknown, nullptr},
        {"key 1 of another type", clientTypeAsInt32.toByteArray(), ClientType::Unknown,
         "Unexpected intValue: -1"},
        {"key 1 outside the table", clientTypeSeven.toByteArray(), ClientType::Unknown,
         "Unexpected intValue: 7"},
        {"no property map", QByteArray::fromHex("0601"), ClientType::Unknown, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const UserSessionSnapshotProperties read
            = UserSessionSnapshotProperties::fromByteArray(c.bytes);
        EXPECT_EQ(read.clientType(), c.expected);
        if (c.logged) {
            ASSERT_EQ(log.messages(QtCriticalMsg).size(), 1);
            EXPECT_EQ(log.messages(QtCriticalMsg).first(), QString::fromLatin1(c.logged));
        } else {
            EXPECT_TRUE(log.messages().isEmpty());
        }
    }
    LogCapture log;
    EXPECT_EQ(UserSessionSnapshotProperties::fromByteArray(withoutClientType.toByteArray())
                  .clientDeviceToken(),
              QStringLiteral("token"));
}

TEST(SessionValuesTest, Snapshot)
{
    const UserSessionSnapshotProperties properties(ClientType::Android, "t", "t", "key", false);
    const UserSessionSnapshot snapshot(QByteArray(32, '\x01'), 12, properties, 1700000000000);
    EXPECT_FALSE(snapshot.isNull());
    EXPECT_EQ(snapshot.userId(), 12);
    EXPECT_EQ(snapshot.userSessionId().size(), 32);
    EXPECT_EQ(snapshot.properties(), properties);
    EXPECT_EQ(snapshot.lastAccessedByClientUtcMillis(), 1700000000000);
}

TEST(SessionValuesTest, SettingsByteForm)
{
    EXPECT_EQ(UserSessionSettings(true, false, true).toByteArray().toHex(),
              QByteArray("010101000101"));
    EXPECT_EQ(UserSessionSettings().toByteArray().toHex(), QByteArray("010001000100"));

    LogCapture log;
    EXPECT_EQ(UserSessionSettings::fromByteArray(QByteArray::fromHex("010101000101")),
              UserSessionSettings(true, false, true));
    // Three false switches read back are not the null settings.
    const UserSessionSettings fromNull
        = UserSessionSettings::fromByteArray(UserSessionSettings().toByteArray());
    EXPECT_FALSE(fromNull.isNull());
    EXPECT_TRUE(fromNull != UserSessionSettings());
    EXPECT_FALSE(fromNull != UserSessionSettings(false, false, false));
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(SessionValuesTest, SettingsReading)
{
    ArgList twoBools;
    twoBools.addBool(true);
    twoBools.addBool(true);
    ArgList thirdIsInt32 = twoBools;
    thirdIsInt32.addInt32(1);
    ArgList fourItems = twoBools;
    fourItems.addBool(true);
    fourItems.addInt32(1);
    ArgList firstIsInt8;
    firstIsInt8.addInt8(1);
    firstIsInt8.addBool(true);

    struct Case
    {
        const char *name;
        QByteArray bytes;
        UserSessionSettings expected;
        const char *logged; // nullptr: nothing
    };
    const Case cases[] = {
        {"two switches", twoBools.toByteArray(), UserSessionSettings(true, true, false), nullptr},
        {"extra items ignored", fourItems.toByteArray(), UserSessionSettings(true, true, true),
         nullptr},
        {"third is Int32", thirdIsInt32.toByteArray(), UserSessionSettings(), "Wrong args:"},
        {"first is Int8", firstIsInt8.toByteArray(), UserSessionSettings(), "Wrong args:"},
        {"empty bytes", QByteArray(), UserSessionSettings(), "Wrong args:"},
        {"no argument list", QByteArray::fromHex("01"), UserSessionSettings(),
         "Cannot create ArgList from QByteArray"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const UserSessionSettings read = UserSessionSettings::fromByteArray(c.bytes);
        EXPECT_FALSE(read != c.expected) << read.toString().toStdString();
        if (c.logged) {
            ASSERT_EQ(log.messages(QtCriticalMsg).size(), 1);
            EXPECT_TRUE(log.messages(QtCriticalMsg).first().startsWith(c.logged));
        } else {
            EXPECT_TRUE(log.messages().isEmpty());
        }
    }
}

TEST(SessionValuesTest, DebugTexts)
{
    EXPECT_EQ(UserSessionSettings().toString(), QStringLiteral("UserSessionSettings[Null]"));
    EXPECT_EQ(UserSessionSettings(true, false, true).toString(),
              QStringLiteral("UserSessionSettings[m_isVoiceEchoEnabled=true, "
                             "m_isScreenSharingEchoEnabled=false, m_isVideoEchoEnabled=true]"));

    const UserSessionInfo info(QByteArray::fromHex("00112233445566778899aabbccddeeff"),
                               1700000000123, (192u << 24) | (168u << 16) | (0u << 8) | 1u,
                               ClientType::iOS);
    EXPECT_EQ(
        info.toString(),
        QStringLiteral("UserSessionInfo[m_userSessionIdHash=00112233445566778899aabbccddeeff, "
                       "m_userSessionCreatedUtcInMillis=1700000000123, "
                       "m_clientIpV4Address=192.168.0.1, m_clientType=5]"));
    const UserSessionInfo null;
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.clientType(), ClientType::Unknown);
    EXPECT_EQ(null.clientIpV4Address(), 0u);
    EXPECT_EQ(null.toString(), QStringLiteral("UserSessionInfo[Null]"));

    UserSessionInfoList list;
    list.append(info);
    list.append(null);
    const UserSessionInfoList copy = list;
    EXPECT_EQ(copy.size(), 2);
    EXPECT_EQ(copy.first(), info);
}
