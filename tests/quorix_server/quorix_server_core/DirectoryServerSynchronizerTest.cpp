#include <gtest/gtest.h>

#include <QSslConfiguration>
#include <QTimer>

#include <functional>
#include <limits>
#include <memory>

#include "DirectoryFieldMapping.h"
#include "DirectoryServerOptions.h"
#include "DirectoryServerSession.h"
#include "DirectoryServerSynchronizer.h"
#include "EngineImpl.h"
#include "EngineSeed.h"
#include "EngineTestSupport.h"
#include "LogCapture.h"
#include "ServerPropertyEngine.h"
#include "SlapdServer.h"
#include "Storage.h"
#include "User.h"
#include "UserEngine.h"
#include "UserPicture.h"
#include "UserPictureDao.h"
#include "UserPictureEngine.h"
#include "WaitUntil.h"
#include "serialization/ArgList.h"

namespace {

DirectoryFieldMapping testMapping()
{
    ArgList args;
    const QList<QPair<UserPropertyKey, QString>> pairs {
        {UserPropertyKey::FirstName, "givenName"},
        {UserPropertyKey::LastName, "sn"},
        {UserPropertyKey::DateOfBirth, "description"},
        {UserPropertyKey::JobTitle, "title"},
        {UserPropertyKey::PhoneNumbers, "telephoneNumber"},
        {UserPropertyKey::EmailAddresses, "mail"},
        {UserPropertyKey::UserAvatar, "jpegPhoto"},
    };
    for (const auto &pair : pairs) {
        args.addInt16(qint16(pair.first.value()));
        args.addString(pair.second);
    }
    return DirectoryFieldMapping::fromByteArray(args.toByteArray());
}

class DirectoryServerSynchronizerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!SlapdServer::isAvailable())
            GTEST_SKIP() << "slapd is not installed";
        QString error;
        ASSERT_TRUE(m_slapd.start(&error)) << error.toStdString();
        engine_test::seed::write(m_fixture.storage());
        ASSERT_TRUE(m_fixture.finishPass());
        qint64 highest = 0;
        for (const User &user : users()->selectAllUsers())
            highest = std::max(highest, user.userId());
        while (users()->nextUserId() < highest) { }
        m_synchronizer = std::make_unique<DirectoryServerSynchronizer>(engine(), nullptr);
        // The first run, at start-up, finds the directory off.
        QCoreApplication::processEvents();
        EXPECT_TRUE(sessions().isEmpty());
    }

    Engine *engine() const { return m_fixture.engine(); }
    UserEngine *users() const { return engine()->userEngine(); }
    User user(const QString &name) const { return users()->findUserByUserName(name); }

    QList<DirectoryServerSession *> sessions() const
    {
        return m_synchronizer->findChildren<DirectoryServerSession *>();
    }

    DirectoryServerOptions options(const QString &base = {}, const QString &adminPassword = {},
                                   bool tls = false, bool sync = true,
                                   qint64 interval = 3600000) const
    {
        return DirectoryServerOptions(
            true, HostPort(m_slapd.host(), tls ? m_slapd.tlsPort() : m_slapd.port()), tls,
            m_slapd.adminDn(), adminPassword.isNull() ? m_slapd.adminPassword() : adminPassword,
            base.isEmpty() ? m_slapd.baseDn() : base, "uid", sync, interval, testMapping());
    }

    // Storing the options starts a run at once; it is over when its session
    // has gone.
    void run(const DirectoryServerOptions &options)
    {
        engine()->serverPropertyEngine()->setDirectoryServerOptions(options);
        ASSERT_TRUE(waitUntil([this] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return sessions().isEmpty();
        }));
    }

    SlapdServer m_slapd;
    engine_test::EngineFixture m_fixture;
    std::unique_ptr<DirectoryServerSynchronizer> m_synchronizer;
};

const QByteArray kPhoto = QByteArray::fromHex("ffd8ffe000104a464946") + QByteArray(500, 'p');

} // namespace

TEST_F(DirectoryServerSynchronizerTest, CopiesSuspendsAndTakesBackDirectoryUsers)
{
    QString error;
    ASSERT_TRUE(m_slapd.add("dn: ou=staff," + m_slapd.baseDn().toUtf8()
                                + "\nobjectClass: organizationalUnit\nou: staff\n",
                            &error))
        << error.toStdString();
    ASSERT_TRUE(m_slapd.addUser("Dana", "pw",
                                "givenName: Dana\nmail: dana@quorix.test\ntelephoneNumber: 1\n"
                                "telephoneNumber: 2\ndescription: 19800102xyz\ntitle: Boss\n"
                                "jpegPhoto:: "
                                    + kPhoto.toBase64() + "\n",
                                &error))
        << error.toStdString();
    ASSERT_TRUE(m_slapd.add("dn: uid=dana,ou=staff," + m_slapd.baseDn().toUtf8()
                                + "\nobjectClass: inetOrgPerson\nuid: dana\ncn: d\nsn: second\n",
                            &error));
    ASSERT_TRUE(m_slapd.addUser("alice", "pw", "givenName: Alice D.\n", &error));
    ASSERT_TRUE(m_slapd.addUser("j\xc3\xbcrgen", "pw", {}, &error)) << error.toStdString();
    const User aliceBefore = user("alice");

    LogCapture log;
    run(options());
    const User dana = user("dana");
    ASSERT_FALSE(dana.isNull());
    EXPECT_EQ(dana.status(), UserStatus::Active);
    EXPECT_FALSE(dana.isAdmin());
    EXPECT_TRUE(dana.properties().isUserFromDirectoryServer());
    EXPECT_EQ(dana.properties().firstName(), "Dana");
    EXPECT_EQ(dana.properties().lastName(), "Dana");
    EXPECT_EQ(dana.properties().emailAddresses(), QStringList {"dana@quorix.test"});
    EXPECT_EQ(dana.properties().phoneNumbers(), (QStringList {"1", "2"}));
    EXPECT_EQ(dana.properties().dateOfBirth(), QDate(1980, 1, 2));
    EXPECT_EQ(dana.properties().jobTitle(), "Boss");
    // Nobody knows the random password; it is not the empty one either.
    EXPECT_EQ(dana.passwordHash().size(), 40);
    EXPECT_NE(dana.passwordHash(), User::passwordHash(QString()));
    EXPECT_EQ(engine()->userPictureEngine()->findUserPictureByUserId(dana.userId()).imageData(),
              kPhoto);
    EXPECT_EQ(log.count("duplicate userName : dana"), 1);
    EXPECT_EQ(log.count(QString::fromUtf8(
                  "unsupported Quorix user name (validation failure), userName: j\xc3\xbcrgen")),
              1);
    EXPECT_TRUE(user(QString::fromUtf8("j\xc3\xbcrgen")).isNull());

    // A local user of the same name takes the profile, not the flag.
    const User alice = user("alice");
    EXPECT_EQ(alice.userId(), aliceBefore.userId());
    EXPECT_EQ(alice.passwordHash(), aliceBefore.passwordHash());
    EXPECT_EQ(alice.properties().firstName(), "Alice D.");
    EXPECT_FALSE(alice.properties().isUserFromDirectoryServer());

    // A run that finds nothing changed writes nothing.
    engine_test::EventRecorder events(engine());
    run(options(QString(), QString(), false, true, 3600001));
    EXPECT_EQ(events.size(), 1) << events.texts().join('\n').toStdString(); // the options

    // Gone from the directory: suspended with the flag cleared at the next run.
    ASSERT_TRUE(m_slapd.remove(m_slapd.userDn("Dana")));
    ASSERT_TRUE(m_slapd.remove("uid=dana,ou=staff," + m_slapd.baseDn()));
    run(options(QString(), QString(), false, true, 3600002));
    const User suspended = user("dana");
    EXPECT_EQ(suspended.status(), UserStatus::Suspended);
    EXPECT_FALSE(suspended.properties().isUserFromDirectoryServer());
    EXPECT_EQ(log.count("Suspending User due to not being in Directory Server, userName: dana"), 1);
    EXPECT_EQ(user("alice").status(), UserStatus::Active);

    // Back in the directory: the profile follows, the suspension stays.
    ASSERT_TRUE(m_slapd.addUser("dana", "pw", "givenName: Dana Again\n"));
    run(options(QString(), QString(), false, true, 3600003));
    const User back = user("dana");
    EXPECT_EQ(back.status(), UserStatus::Suspended);
    EXPECT_EQ(back.properties().firstName(), "Dana Again");
    EXPECT_TRUE(back.properties().emailAddresses() == QStringList {QString()}
                || back.properties().emailAddresses().isEmpty());
    EXPECT_TRUE(engine()->userPictureEngine()->findUserPictureByUserId(back.userId()).isNull());
}

TEST_F(DirectoryServerSynchronizerTest, PicturesChangedSinceTheLastRunFollowTheDirectoryAgain)
{
    ASSERT_TRUE(m_slapd.addUser("hana", "pw", "jpegPhoto:: " + kPhoto.toBase64() + "\n"));
    ASSERT_TRUE(m_slapd.addUser("ivan", "pw"));
    qint64 interval = 3600000;
    run(options());
    const qint64 hana = user("hana").userId();
    const qint64 ivan = user("ivan").userId();
    UserPictureEngine *pictures = engine()->userPictureEngine();
    ASSERT_EQ(pictures->findUserPictureByUserId(hana).imageData(), kPhoto);
    const QByteArray local = QByteArray::fromHex("89504e47") + QByteArray(300, 'l');

    struct Case
    {
        const char *name;
        qint64 userId;
        std::function<void()> change;
        QByteArray expected;
    };
    const Case cases[] = {
        {"another picture set", hana,
         [&] { pictures->setUserPictureImageData(hana, local, UserPictureProperties()); }, kPhoto},
        {"picture deleted", hana, [&] { pictures->deleteUserPicture(hana); }, kPhoto},
        {"a picture for a user the directory has none for",
         ivan,
         [&] { pictures->setUserPictureImageData(ivan, local, UserPictureProperties()); },
         {}},
        // The storage went back to a state the engine had announced
        // otherwise; what was known of the stored pictures is stale.
        {"picture rewritten and the writes discarded", hana,
         [&] {
             m_fixture.storage()->userPictureDao()->updateUserPicture(
                 UserPicture(hana, local, UserPictureProperties(), 1, 2));
             emit m_fixture.storage()->writesDiscarded();
         },
         kPhoto},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        run(options({}, {}, false, true, ++interval));
        EXPECT_EQ(pictures->findUserPictureByUserId(c.userId).imageData(), c.expected);
        // Set right once, the picture is left alone again.
        engine_test::EventRecorder events(engine());
        run(options({}, {}, false, true, ++interval));
        EXPECT_EQ(events.size(), 1) << events.texts().join('\n').toStdString();
    }
}

TEST_F(DirectoryServerSynchronizerTest, FailedBindsAndFailedOrEmptySearchesSuspendNobody)
{
    QString error;
    ASSERT_TRUE(m_slapd.addUser("erin", "pw", {}, &error)) << error.toStdString();
    ASSERT_TRUE(m_slapd.add("dn: ou=empty," + m_slapd.baseDn().toUtf8()
                                + "\nobjectClass: organizationalUnit\nou: empty\n",
                            &error));
    run(options());
    ASSERT_TRUE(user("erin").properties().isUserFromDirectoryServer());
    const User erin = user("erin");

    struct Case
    {
        const char *name;
        DirectoryServerOptions options;
        const char *logLine;
    };
    const Case cases[] = {
        {"base that does not exist", options("ou=nowhere," + m_slapd.baseDn()),
         "Directory Server search failure"},
        {"base without users", options("ou=empty," + m_slapd.baseDn()),
         "Directory Server search found no users"},
        {"wrong administrator password", options({}, "wrong"),
         "Directory Server binding failure, DN: cn=admin"},
        // The directory would take this as an anonymous bind and let the
        // search through to an empty answer.
        {"empty administrator password", options({}, ""),
         "Directory Server binding failure, DN: cn=admin"},
        {"TLS with a CA the process does not know", options({}, {}, true),
         "Directory Server communication failure, DN: cn=admin"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        run(c.options);
        EXPECT_TRUE(log.contains(c.logLine)) << log.messages().join('\n').toStdString();
        EXPECT_EQ(user("erin"), erin);
    }

    // Stopped directory: the same.
    m_slapd.stop();
    LogCapture log;
    run(options({}, {}, false, true, 3600001));
    EXPECT_TRUE(log.contains("Directory Server communication failure"));
    EXPECT_EQ(user("erin"), erin);
}

TEST_F(DirectoryServerSynchronizerTest, RunsOverTlsWhenTheProcessTrustsTheDirectory)
{
    ASSERT_TRUE(m_slapd.addUser("frank", "pw", "mail: frank@quorix.test\n"));
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    QSslConfiguration widened = saved;
    widened.addCaCertificates(m_slapd.caCertificates());
    QSslConfiguration::setDefaultConfiguration(widened);
    run(options({}, {}, true));
    QSslConfiguration::setDefaultConfiguration(saved);
    EXPECT_EQ(user("frank").properties().emailAddresses(), QStringList {"frank@quorix.test"});
}

TEST_F(DirectoryServerSynchronizerTest, TheTimerRunsAtLeastEveryThirtySecondsAndStopsWhenOff)
{
    struct Case
    {
        qint64 configured;
        int interval;
    };
    const Case cases[] = {
        {-1, 30000},
        {1000, 30000},
        {30000, 30000},
        {3600000, 3600000},
        {qint64(1) << 40, std::numeric_limits<int>::max()},
    };
    QTimer *timer = m_synchronizer->findChild<QTimer *>();
    ASSERT_NE(timer, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.configured);
        EXPECT_EQ(DirectoryServerSynchronizer::runIntervalMillis(c.configured), c.interval);
        engine()->serverPropertyEngine()->setDirectoryServerOptions(
            options({}, {}, false, true, c.configured));
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), c.interval);
        EXPECT_FALSE(sessions().isEmpty());
    }
    // Switching synchronisation off ends the run under way and the timer.
    engine()->serverPropertyEngine()->setDirectoryServerOptions(options({}, {}, false, false));
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(waitUntil([this] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return sessions().isEmpty();
    }));
}
