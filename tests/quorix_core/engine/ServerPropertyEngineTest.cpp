/*
 * Checks that the server property engine returns defaults for absent or undecodable rows, stores
 * and announces real changes only, and makes its server id once. A table gives ten settings the
 * same shape, so three of the tests loop over them without knowing their types; the server id has
 * no setter and gets a test of its own. Each test looks at a change from several sides: the
 * getter, the recorded event and the bytes read directly from SERVER_PROPERTY. All of them run
 * once for each storage kind.
 */
#include "EngineTestSupport.h"

#include "EngineImpl.h"
#include "ServerProperty.h"
#include "ServerPropertyChangedEngineEvent.h"
#include "ServerPropertyEngine.h"
#include "StorageTestSupport.h"

#include <LogCapture.h>

#include <sqlite3.h>

using namespace engine_test;

namespace {

// One kind of setting: its stored type, its default, and a value that is not
// the default with the bytes that value is stored as.
struct Setting
{
    const char *name;
    // The number kept in the TYPE column, written here as a literal instead of being taken from
    // the enum. Renumbering the enum would make existing rows read as other settings, and this is
    // where it shows.
    int type;
    // Beyond comparing with the default object, some entries also check single values, so that a
    // changed default is noticed.
    std::function<bool(ServerPropertyEngine *)> readsDefault;
    std::function<void(ServerPropertyEngine *)> setDefault;
    std::function<void(ServerPropertyEngine *)> setOther;
    std::function<bool(ServerPropertyEngine *)> readsOther;
    // What the DATA column must hold after setOther, byte for byte.
    QByteArray otherBytes;
};

// Built anew on each call, so the value that is set and the bytes that are expected come from
// equal but separate objects.
WebApiAccessTokens someTokens()
{
    WebApiAccessTokens tokens;
    tokens.insert(WebApiAccessToken(3, 123456, QByteArray("token-bytes")));
    return tokens;
}

// Chosen to differ from the defaults, for example port 389 where the default is 636. The field
// mapping is borrowed from the defaults and so plays no part in telling the two apart.
DirectoryServerOptions someDirectory()
{
    return DirectoryServerOptions(true, HostPort("ldap.example.org", 389), false, "cn=admin",
                                  "ldap-secret", "ou=people", "uid", false, 60000,
                                  DirectoryServerOptions::defaultOptions().fieldMapping());
}

// Host and port both differ from the defaults checked below, which are an empty host and port 587.
const SmtpServerOptions kSomeSmtp("smtp.example.org", 465, "mailer", "smtp-secret",
                                  "server@example.org", "Server", true, false);
const ServerSslOptions kSomeSsl(true, "ca-pem", "ca-key", "key-password");
const SelfSignedSslCertificateOptions kSomeSelfSigned("cert-pem", "key-pem");

// The entries are filled by position: readsDefault, setDefault, setOther, readsOther. The two
// readers share one type and so do the two setters, so swapping them compiles and only shows when
// the tests run. A new entry also has to be added to the list of types that ends the first-write
// test.
QList<Setting> settings()
{
    return {
        {"basic global permissions", 1,
         [](ServerPropertyEngine *e) {
             return e->basicGlobalPermissions() == GlobalPermissions::allGranted();
         },
         [](ServerPropertyEngine *e) {
             e->setBasicGlobalPermissions(GlobalPermissions::allGranted());
         },
         [](ServerPropertyEngine *e) {
             e->setBasicGlobalPermissions(GlobalPermissions::allDenied());
         },
         [](ServerPropertyEngine *e) {
             return e->basicGlobalPermissions() == GlobalPermissions::allDenied();
         },
         GlobalPermissions::allDenied().toByteArray()},
        {"basic public room permissions", 3,
         [](ServerPropertyEngine *e) {
             // Public and private rooms use the same permission class and the same bytes. Only the
             // type number, 3 or 4, tells which row belongs to which.
             return e->basicPublicRoomPermissions() == RoomPermissions::allGranted();
         },
         [](ServerPropertyEngine *e) {
             e->setBasicPublicRoomPermissions(RoomPermissions::allGranted());
         },
         [](ServerPropertyEngine *e) {
             e->setBasicPublicRoomPermissions(RoomPermissions::allDenied());
         },
         [](ServerPropertyEngine *e) {
             return e->basicPublicRoomPermissions() == RoomPermissions::allDenied();
         },
         RoomPermissions::allDenied().toByteArray()},
        {"basic private room permissions", 4,
         [](ServerPropertyEngine *e) {
             return e->basicPrivateRoomPermissions() == RoomPermissions::allGranted();
         },
         [](ServerPropertyEngine *e) {
             e->setBasicPrivateRoomPermissions(RoomPermissions::allGranted());
         },
         [](ServerPropertyEngine *e) {
             e->setBasicPrivateRoomPermissions(RoomPermissions::allDenied());
         },
         [](ServerPropertyEngine *e) {
             return e->basicPrivateRoomPermissions() == RoomPermissions::allDenied();
         },
         RoomPermissions::allDenied().toByteArray()},
        {"web API access tokens", 2,
         [](ServerPropertyEngine *e) { return e->webApiAccessTokens() == WebApiAccessTokens(); },
         [](ServerPropertyEngine *e) { e->setWebApiAccessTokens(WebApiAccessTokens()); },
         [](ServerPropertyEngine *e) { e->setWebApiAccessTokens(someTokens()); },
         [](ServerPropertyEngine *e) {
             // Looks the token up instead of comparing objects, which shows that the link from
             // token to user 3 can be used after it has been stored.
             return e->webApiAccessTokens().userIdByToken("token-bytes") == 3;
         },
         someTokens().toByteArray()},
        {"TLS options", 6,
         [](ServerPropertyEngine *e) {
             return e->serverSslOptions() == ServerSslOptions::defaultOptions();
         },
         [](ServerPropertyEngine *e) {
             e->setServerSslOptions(ServerSslOptions::defaultOptions());
         },
         [](ServerPropertyEngine *e) { e->setServerSslOptions(kSomeSsl); },
         [](ServerPropertyEngine *e) { return e->serverSslOptions() == kSomeSsl; },
         kSomeSsl.toByteArray()},
        {"push notification options", 7,
         [](ServerPropertyEngine *e) {
             // Equality alone would still hold if the default itself were switched to off, so the
             // flag is checked as well.
             return e->pushNotificationOptions() == PushNotificationOptions::defaultOptions()
                 && e->pushNotificationOptions().isPushNotificationsEnabled();
         },
         [](ServerPropertyEngine *e) {
             e->setPushNotificationOptions(PushNotificationOptions::defaultOptions());
         },
         [](ServerPropertyEngine *e) {
             e->setPushNotificationOptions(PushNotificationOptions(false));
         },
         [](ServerPropertyEngine *e) {
             // The null check keeps a missing object from passing as a deliberate "off".
             return !e->pushNotificationOptions().isNull()
                 && !e->pushNotificationOptions().isPushNotificationsEnabled();
         },
         PushNotificationOptions(false).toByteArray()},
        {"directory options", 8,
         [](ServerPropertyEngine *e) {
             const DirectoryServerOptions options = e->directoryServerOptions();
             // Pins the default values themselves: disabled, port 636 with SSL, and user sync each
             // 3600000 ms, which is one hour. Comparing only with defaultOptions() would accept
             // whatever that function returns.
             return options == DirectoryServerOptions::defaultOptions()
                 && !options.isDirectoryServerEnabled() && options.hostPort().port() == 636
                 && options.isSslEnabled() && options.isUserSyncEnabled()
                 && options.userSyncIntervalInMillis() == 3600000;
         },
         [](ServerPropertyEngine *e) {
             e->setDirectoryServerOptions(DirectoryServerOptions::defaultOptions());
         },
         [](ServerPropertyEngine *e) { e->setDirectoryServerOptions(someDirectory()); },
         [](ServerPropertyEngine *e) { return e->directoryServerOptions() == someDirectory(); },
         someDirectory().toByteArray()},
        {"SMTP options", 9,
         [](ServerPropertyEngine *e) {
             const SmtpServerOptions options = e->smtpServerOptions();
             return options == SmtpServerOptions::defaultOptions()
                 && options.smtpServerHost().isEmpty() && options.smtpServerPort() == 587;
         },
         [](ServerPropertyEngine *e) {
             e->setSmtpServerOptions(SmtpServerOptions::defaultOptions());
         },
         [](ServerPropertyEngine *e) { e->setSmtpServerOptions(kSomeSmtp); },
         [](ServerPropertyEngine *e) { return e->smtpServerOptions() == kSomeSmtp; },
         kSomeSmtp.toByteArray()},
        {"self-registration options", 10,
         [](ServerPropertyEngine *e) {
             return e->userSelfRegistrationOptions()
                 == UserSelfRegistrationOptions::defaultOptions();
         },
         [](ServerPropertyEngine *e) {
             e->setUserSelfRegistrationOptions(UserSelfRegistrationOptions::defaultOptions());
         },
         [](ServerPropertyEngine *e) {
             e->setUserSelfRegistrationOptions(UserSelfRegistrationOptions(true, true));
         },
         [](ServerPropertyEngine *e) {
             return e->userSelfRegistrationOptions() == UserSelfRegistrationOptions(true, true);
         },
         UserSelfRegistrationOptions(true, true).toByteArray()},
        {"self-signed certificate", 12,
         [](ServerPropertyEngine *e) { return e->selfSignedSslCertificateOptions().isNull(); },
         [](ServerPropertyEngine *e) {
             // The default here is a null object. Setting it still has to store a row and announce
             // it, like the default of the other settings.
             e->setSelfSignedSslCertificateOptions(SelfSignedSslCertificateOptions());
         },
         [](ServerPropertyEngine *e) { e->setSelfSignedSslCertificateOptions(kSomeSelfSigned); },
         [](ServerPropertyEngine *e) {
             return e->selfSignedSslCertificateOptions() == kSomeSelfSigned;
         },
         kSomeSelfSigned.toByteArray()},
    };
}

// Returns "no row" for a missing row, because an empty DATA value would come back as an empty
// string and the two must stay distinguishable.
QString storedData(const EngineFixture &fixture, int type)
{
    const QStringList rows = fixture.rows(
        QStringLiteral("SELECT hex(DATA) FROM SERVER_PROPERTY WHERE TYPE = %1").arg(type));
    return rows.isEmpty() ? QStringLiteral("no row") : rows.first();
}

// SQLite's hex() returns upper case while QByteArray::toHex() returns lower case, hence the
// conversion; the bytes ff 01 become "FF01" on both sides.
QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// Holds no state: each test builds its own EngineFixture from GetParam(), so no stored property
// leaks from one test into another.
class ServerPropertyEngineTest : public testing::TestWithParam<StorageKind>
{
};

TEST_P(ServerPropertyEngineTest, FreshDatabaseGivesTheDefaultsAndStoresNothing)
{
    EngineFixture fixture(GetParam());
    // Recorder and log are in place before the first getter is called, so a getter that stored or
    // announced its default would be caught.
    EventRecorder recorder(fixture.engine());
    LogCapture log;
    for (const Setting &setting : settings()) {
        SCOPED_TRACE(setting.name);
        EXPECT_TRUE(setting.readsDefault(fixture.engine()->serverPropertyEngine()));
    }
    EXPECT_TRUE(recorder.isEmpty());
    EXPECT_EQ(fixture.rows("SELECT * FROM SERVER_PROPERTY"), QStringList());
    // A missing row is the normal state of a new database and must not be logged as critical, in
    // contrast to a row that cannot be decoded.
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList());
}

TEST_P(ServerPropertyEngineTest, FirstWriteInsertsEvenTheDefaultAndOnlyChangesFollow)
{
    EngineFixture fixture(GetParam());
    ServerPropertyEngine *engine = fixture.engine()->serverPropertyEngine();
    for (const Setting &setting : settings()) {
        SCOPED_TRACE(setting.name);
        // A new recorder for each setting lets the positions start at 0 again, although all
        // settings share one database.
        EventRecorder recorder(fixture.engine());

        setting.setDefault(engine);
        // ASSERT instead of EXPECT, because the next line reads the event at position 0.
        ASSERT_EQ(recorder.size(), 1);
        const auto &first = recorder.at(0).as<ServerPropertyChangedEngineEvent>();
        EXPECT_EQ(int(first.m_serverProperty.type().value()), setting.type);
        // A null old property tells listeners that there was no row before, even though the getter
        // already returned the same default.
        EXPECT_TRUE(first.m_oldServerProperty.isNull());
        EXPECT_NE(storedData(fixture, setting.type), "no row");
        EXPECT_TRUE(setting.readsDefault(engine));

        // The whole database is compared, not just this row, so a repeated write is noticed
        // wherever it leaves a trace.
        const QStringList before = fixture.dump();
        setting.setDefault(engine);
        EXPECT_EQ(recorder.size(), 1) << "the stored value was announced again";
        EXPECT_EQ(fixture.dump(), before) << "the stored value was written again";

        setting.setOther(engine);
        ASSERT_EQ(recorder.size(), 2);
        const auto &second = recorder.at(1).as<ServerPropertyChangedEngineEvent>();
        // The events form a chain: the old value of the second is the new value of the first.
        EXPECT_EQ(second.m_oldServerProperty, first.m_serverProperty);
        EXPECT_EQ(storedData(fixture, setting.type), hex(setting.otherBytes));
        EXPECT_TRUE(setting.readsOther(engine));
    }
    // The rows of all settings have piled up by now, one for each. Type 11, the server id, is not
    // among them because nothing here asked for it.
    EXPECT_EQ(fixture.rows("SELECT TYPE FROM SERVER_PROPERTY ORDER BY TYPE"),
              (QStringList {"1", "2", "3", "4", "6", "7", "8", "9", "10", "12"}));
}

TEST_P(ServerPropertyEngineTest, UnreadableRowReadsAsTheDefaultAndTheNextSetterReplacesIt)
{
    EngineFixture fixture(GetParam());
    // The engine is stopped while the rows are written behind its back, so it has to read them
    // from the file when it starts again.
    fixture.stop();
    {
        // The block ends the lifetime of the direct connection before the engine is started on the
        // same file.
        storage_test::DirectConnection db(fixture.databaseFilePathName());
        for (const Setting &setting : settings()) {
            const QByteArray sql
                = QStringLiteral("INSERT INTO SERVER_PROPERTY VALUES (%1, x'ff01')")
                      .arg(setting.type)
                      .toLatin1();
            ASSERT_EQ(sqlite3_exec(db.handle(), sql.constData(), nullptr, nullptr, nullptr),
                      SQLITE_OK)
                << sqlite3_errmsg(db.handle());
        }
    }
    // Capturing begins before the start, so the messages are caught whether a row is decoded at
    // start-up or at the first read.
    LogCapture log;
    fixture.start();
    ServerPropertyEngine *engine = fixture.engine()->serverPropertyEngine();
    for (const Setting &setting : settings()) {
        SCOPED_TRACE(setting.name);
        // Never a legitimate value that is not the default, such as push
        // notifications off or an SMTP server on port 0.
        EXPECT_TRUE(setting.readsDefault(engine));
        // Whichever value differs from what the row reads as must replace it.
        const bool readsAsOther = setting.readsOther(engine);
        EventRecorder recorder(fixture.engine());
        // Setting a value equal to the one already read may be skipped as no change, which would
        // leave the broken row in place. The setter is therefore picked to differ from what the
        // getter returns.
        if (readsAsOther) {
            setting.setDefault(engine);
        } else {
            setting.setOther(engine);
        }
        ASSERT_EQ(recorder.size(), 1);
        const auto &event = recorder.at(0).as<ServerPropertyChangedEngineEvent>();
        EXPECT_FALSE(event.m_oldServerProperty.isNull())
            << "the unreadable row counts as stored, so it is updated, not inserted again";
        // Compared with the data in the event and not with otherBytes, because either of the two
        // setters may have run.
        EXPECT_EQ(storedData(fixture, setting.type), hex(event.m_serverProperty.data()));
        EXPECT_NE(storedData(fixture, setting.type), "FF01");
        EXPECT_TRUE(readsAsOther ? setting.readsDefault(engine) : setting.readsOther(engine));
    }
    // The log is checked after the loop, and for two of the settings only: falling back to the
    // defaults must leave a critical message that names the options concerned.
    for (const char *name : {"PushNotificationOptions", "SmtpServerOptions"}) {
        EXPECT_TRUE(log.messages(QtCriticalMsg)
                        .contains(QStringLiteral("Undecodable server property %1 read as the "
                                                 "defaults")
                                      .arg(QLatin1String(name))))
            << name;
    }
}

TEST_P(ServerPropertyEngineTest, ServerIdIsMadeOnceAndKeptAcrossRestarts)
{
    EngineFixture fixture(GetParam());
    QByteArray serverId;
    {
        // This recorder belongs to the first engine run and ends with the block, before the
        // restart.
        EventRecorder recorder(fixture.engine());
        serverId = fixture.engine()->serverPropertyEngine()->quorixServerId();
        EXPECT_EQ(serverId.size(), 16);
        ASSERT_EQ(recorder.size(), 1);
        const auto &event = recorder.at(0).as<ServerPropertyChangedEngineEvent>();
        // The first call to the getter is also the one that stores the id, so it announces an
        // insert with a null old property.
        EXPECT_EQ(event.m_serverProperty, ServerProperty::fromQuorixServerId(serverId));
        EXPECT_TRUE(event.m_oldServerProperty.isNull());

        // The second call must return the stored id; the unchanged event count shows that it was
        // not made or written anew.
        EXPECT_EQ(fixture.engine()->serverPropertyEngine()->quorixServerId(), serverId);
        EXPECT_EQ(recorder.size(), 1);
    }
    // The restart is only meaningful after a successful finishPass, so a failure here ends the
    // test.
    ASSERT_TRUE(fixture.finishPass());
    fixture.restart();
    // Attached after the restart, it stays empty only if the id is read back and not created
    // again.
    EventRecorder recorder(fixture.engine());
    EXPECT_EQ(fixture.engine()->serverPropertyEngine()->quorixServerId(), serverId);
    EXPECT_TRUE(recorder.isEmpty());
    // The id is stored as its plain bytes, so 16 bytes appear as 32 hex digits with nothing added
    // around them.
    EXPECT_EQ(storedData(fixture, 11), hex(serverId));

    // Two engines on two fresh files make two different identifiers.
    EngineFixture other(GetParam());
    // Rules out a fixed id, which the checks above would accept.
    EXPECT_NE(other.engine()->serverPropertyEngine()->quorixServerId(), serverId);
}

// Without this instantiation the TEST_P bodies would have no parameters to run with. A kind added
// to storageKinds() is covered here without further changes.
INSTANTIATE_TEST_SUITE_P(Storages, ServerPropertyEngineTest, testing::ValuesIn(storageKinds()),
                         storageKindName);

} // namespace
