#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>

#include <limits>

#include "BasicGlobalPermissionsChangedEvent.h"
#include "BasicGlobalPermissionsRequest.h"
#include "BasicGlobalPermissionsResponse.h"
#include "BasicPrivateRoomPermissionsRequest.h"
#include "BasicPrivateRoomPermissionsResponse.h"
#include "BasicPublicRoomPermissionsRequest.h"
#include "BasicPublicRoomPermissionsResponse.h"
#include "EngineSeed.h"
#include "GlobalPermissions.h"
#include "LogCapture.h"
#include "LoginRequest.h"
#include "LoginResponse.h"
#include "LogoutRequest.h"
#include "LoopbackPort.h"
#include "PingScoresRequest.h"
#include "PingScoresResponse.h"
#include "PingTimesRequest.h"
#include "PingTimesResponse.h"
#include "PresenceStatusesRequest.h"
#include "PresenceStatusesResponse.h"
#include "RenewWebApiAccessTokenRequest.h"
#include "RenewWebApiAccessTokenResponse.h"
#include "RequestWorld.h"
#include "RoomPermissions.h"
#include "SendTestEmailRequest.h"
#include "SendTestEmailResponse.h"
#include "SetBasicGlobalPermissionsRequest.h"
#include "SetBasicPrivateRoomPermissionsRequest.h"
#include "SetBasicPublicRoomPermissionsRequest.h"
#include "SetPushNotificationEncryptionKeyRequest.h"
#include "SetVoIPDeviceTokenRequest.h"
#include "SmtpServerOptions.h"
#include "SmtpTestServer.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "impl/RenewWebApiAccessTokenRequestHandler.h"

using namespace client_server_protocol;
using namespace request_world;
using network_message_processor_impl::RenewWebApiAccessTokenRequestHandler;
namespace seed = engine_test::seed;

namespace {

constexpr qint64 kDayMillis = 24LL * 3600 * 1000;

void useMailServer(World &world, quint16 port, bool useSmtps = false)
{
    world.engine()->serverPropertyEngine()->setSmtpServerOptions(SmtpServerOptions(
        QStringLiteral("127.0.0.1"), port, SmtpTestServer::userName(), SmtpTestServer::password(),
        QStringLiteral("server@example.org"), QStringLiteral("Quorix Server"), useSmtps, false));
}

WebApiAccessTokens storedTokens(World &world)
{
    return world.engine()->serverPropertyEngine()->webApiAccessTokens();
}

} // namespace

TEST(SessionAccountRequestHandlersTest, VoipTokenAndPushKeyAreStoredOnTheSession)
{
    World world;
    Client *alice = world.loggedIn("alice");
    UserSession *session = sessionOf(world, alice);
    ASSERT_TRUE(session);
    int tokenChanges = 0;
    int keyChanges = 0;
    QObject::connect(session, &UserSession::voIpDeviceTokenChanged, [&] { ++tokenChanges; });
    QObject::connect(session, &UserSession::pushNotificationEncryptionKeyChanged,
                     [&] { ++keyChanges; });

    const QByteArray key(32, '\x5a');
    for (int round = 0; round < 2; ++round) {
        const auto token = alice->request<SetVoIPDeviceTokenResponse>(
            SetVoIPDeviceTokenRequest(11 + round, QStringLiteral("voip-token")));
        ASSERT_TRUE(token);
        EXPECT_EQ(token->error().errorCode(), ResponseErrorCode::NoError);
        const auto pushKey = alice->request<SetPushNotificationEncryptionKeyResponse>(
            SetPushNotificationEncryptionKeyRequest(21 + round, key));
        ASSERT_TRUE(pushKey);
        EXPECT_EQ(pushKey->error().errorCode(), ResponseErrorCode::NoError);
    }
    EXPECT_EQ(session->voIpDeviceToken(), QStringLiteral("voip-token"));
    EXPECT_EQ(session->pushNotificationEncryptionKey(), key);
    // The second, equal value changes nothing.
    EXPECT_EQ(tokenChanges, 1);
    EXPECT_EQ(keyChanges, 1);
}

TEST(SessionAccountRequestHandlersTest, LogoutEndsOnlyTheRequestingSession)
{
    World world;
    Client *first = world.loggedIn("alice");
    Client *second = world.loggedIn("alice");
    const QByteArray firstId = first->userSessionId();

    // The session ends and its connection with it, but the answer is
    // written out first.
    const size_t mark = first->mark();
    first->send(LogoutRequest(31));
    EXPECT_TRUE(waitUntil([&] {
        return !world.server()->userSessionPool()->findUserSessionByUserSessionId(firstId);
    }));
    const auto answer = first->waitFor<LogoutResponse>(mark);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error().errorCode(), ResponseErrorCode::NoError);
    EXPECT_TRUE(sessionOf(world, second));
}

// A connection stays with the live session it has: a second login on it is
// answered with an error, and leaves no session of the other user behind.
TEST(SessionAccountRequestHandlersTest, LoginOnAConnectionWithALiveSessionIsRefused)
{
    World world;
    Client *alice = world.loggedIn("alice");
    Client *carol = world.loggedIn("carol");
    const QByteArray alicesId = alice->userSessionId();
    UserSessionPool *sessions = world.server()->userSessionPool();

    struct Case
    {
        const char *name;
        QString userName;
        qint64 userId;
    };
    const Case cases[] = {
        {"another user", QStringLiteral("bob"), seed::kBob},
        {"the same user", QStringLiteral("alice"), seed::kAlice},
    };
    qint32 requestId = 60;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype sessionsBefore = sessions->findUserSessionsByUserId(c.userId).size();
        const auto answer = alice->request<LoginResponse>(
            LoginRequest(requestId++, c.userName, seededPassword(c.userName), ClientType::Windows,
                         QString(), false));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status(), LoginResponseStatus::UnknownError);
        EXPECT_TRUE(answer->userSessionId().isEmpty());
        EXPECT_EQ(sessions->findUserSessionsByUserId(c.userId).size(), sessionsBefore);
        // The connection still speaks for alice's session.
        const auto presence = alice->request<PresenceStatusesResponse>(PresenceStatusesRequest(70));
        ASSERT_TRUE(presence);
        EXPECT_TRUE(sessions->findUserSessionByUserSessionId(alicesId));
    }
    EXPECT_TRUE(sessionOf(world, carol));
}

TEST(SessionAccountRequestHandlersTest, PingTimesAndScoresCoverEverySessionOfRelatedUsers)
{
    World world;
    Client *aliceFirst = world.loggedIn("alice");
    Client *aliceSecond = world.loggedIn("alice");
    Client *bob = world.loggedIn("bob");
    // dave shares no room with alice.
    Client *dave = world.loggedIn("dave");
    // A session of carol without any connection.
    UserSession *carolSession = world.server()->userSessionPool()->createUserSession(
        seed::kCarol, UserSession::generateUserSessionId(), ClientType::Windows, QString(),
        QString(), QByteArray(), false);
    ASSERT_TRUE(carolSession);

    const RoundTripTimeList aliceFirstTimes {10, 20, 30, 40};
    const RoundTripTimeList aliceSecondTimes {50};
    const RoundTripTimeList bobTimes {7, 9};
    const RoundTripTimeList carolTimes {100, 200};
    // Every fence ping adds a time; set the lists just before each request.
    const auto setTimes = [&] {
        sessionOf(world, aliceFirst)->roundTripTimeList() = aliceFirstTimes;
        sessionOf(world, aliceSecond)->roundTripTimeList() = aliceSecondTimes;
        sessionOf(world, bob)->roundTripTimeList() = bobTimes;
        sessionOf(world, dave)->roundTripTimeList() = RoundTripTimeList {1};
        carolSession->roundTripTimeList() = carolTimes;
    };

    setTimes();
    const auto times = aliceFirst->request<PingTimesResponse>(PingTimesRequest(41, 2));
    ASSERT_TRUE(times);
    const PingTimes &map = times->pingTimes();
    EXPECT_EQ(map.count(seed::kAlice), 2);
    QList<RoundTripTimeList> aliceValues = map.values(seed::kAlice);
    EXPECT_TRUE(aliceValues.contains(RoundTripTimeList {30, 40}));
    EXPECT_TRUE(aliceValues.contains(RoundTripTimeList {50}));
    EXPECT_EQ(map.values(seed::kBob), QList<RoundTripTimeList> {bobTimes});
    EXPECT_EQ(map.values(seed::kCarol), QList<RoundTripTimeList> {carolTimes});
    EXPECT_FALSE(map.contains(seed::kDave));

    // More than is kept gives the whole history.
    setTimes();
    const auto all = aliceFirst->request<PingTimesResponse>(PingTimesRequest(42, 1000));
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->pingTimes().values(seed::kAlice).contains(aliceFirstTimes));

    setTimes();
    const auto scores = aliceFirst->request<PingScoresResponse>(PingScoresRequest(43));
    ASSERT_TRUE(scores);
    const QMultiMap<qint64, PingScore> &scoreMap = scores->pingScores();
    EXPECT_EQ(scoreMap.count(seed::kAlice), 2);
    EXPECT_TRUE(scoreMap.values(seed::kAlice).contains(aliceFirstTimes.pingScore()));
    EXPECT_TRUE(scoreMap.values(seed::kAlice).contains(aliceSecondTimes.pingScore()));
    EXPECT_EQ(scoreMap.values(seed::kBob), QList<PingScore> {bobTimes.pingScore()});
    // carol's session has no connection, dave shares no room.
    EXPECT_FALSE(scoreMap.contains(seed::kCarol));
    EXPECT_FALSE(scoreMap.contains(seed::kDave));
}

TEST(SessionAccountRequestHandlersTest, TokenExpiryLiesAheadAndIsBounded)
{
    const qint64 now = 1'700'000'000'000;
    const struct
    {
        const char *name;
        qint64 requested;
        qint64 expected;
    } cases[] = {
        {"never asked for", -1, now + 30 * kDayMillis},
        {"zero", 0, now + 30 * kDayMillis},
        {"in the past", now - 1, now + 30 * kDayMillis},
        {"now", now, now + 30 * kDayMillis},
        {"an hour ahead", now + 3'600'000, now + 3'600'000},
        {"a year ahead", now + 365 * kDayMillis, now + 365 * kDayMillis},
        {"past a year", now + 365 * kDayMillis + 1, now + 365 * kDayMillis},
        {"the end of time", std::numeric_limits<qint64>::max(), now + 365 * kDayMillis},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RenewWebApiAccessTokenRequestHandler::expiryUtcInMillis(c.requested, now),
                  c.expected)
            << c.name;
    }
}

TEST(SessionAccountRequestHandlersTest, RenewingTwiceLeavesOnlyTheSecondTokenValid)
{
    World world;
    Client *root = world.loggedIn(kAdminName);
    const qint64 asked = QDateTime::currentMSecsSinceEpoch() + kDayMillis;

    const auto first = root->request<RenewWebApiAccessTokenResponse>(
        RenewWebApiAccessTokenRequest(51, seed::kBob, asked));
    ASSERT_TRUE(first);
    const qint64 beforeSecond = QDateTime::currentMSecsSinceEpoch();
    const auto second = root->request<RenewWebApiAccessTokenResponse>(
        RenewWebApiAccessTokenRequest(52, seed::kBob, -1));
    ASSERT_TRUE(second);
    EXPECT_EQ(first->webApiAccessToken().size(), 16);
    EXPECT_EQ(second->webApiAccessToken().size(), 16);
    EXPECT_NE(first->webApiAccessToken(), second->webApiAccessToken());

    const WebApiAccessTokens tokens = storedTokens(world);
    const QByteArray firstHash
        = QCryptographicHash::hash(first->webApiAccessToken(), QCryptographicHash::Sha1);
    const QByteArray secondHash
        = QCryptographicHash::hash(second->webApiAccessToken(), QCryptographicHash::Sha1);
    EXPECT_EQ(tokens.userIdByToken(firstHash), -1);
    EXPECT_EQ(tokens.userIdByToken(secondHash), seed::kBob);
    // What the client holds is not what is stored.
    EXPECT_EQ(tokens.userIdByToken(second->webApiAccessToken()), -1);
    ASSERT_TRUE(tokens.userIdToTokenMap().contains(seed::kBob));
    const WebApiAccessToken stored = tokens.userIdToTokenMap().value(seed::kBob);
    EXPECT_EQ(stored.token(), secondHash);
    // Asked for no expiry: the default lifetime, never "never".
    EXPECT_GE(stored.expireUtcInMillis(), beforeSecond + 30 * kDayMillis);
    EXPECT_LE(stored.expireUtcInMillis(), QDateTime::currentMSecsSinceEpoch() + 30 * kDayMillis);

    // Another user's token is left alone.
    const auto forAlice = root->request<RenewWebApiAccessTokenResponse>(
        RenewWebApiAccessTokenRequest(53, seed::kAlice, asked));
    ASSERT_TRUE(forAlice);
    const WebApiAccessTokens both = storedTokens(world);
    EXPECT_EQ(both.userIdByToken(secondHash), seed::kBob);
    EXPECT_EQ(both.userIdToTokenMap().value(seed::kAlice).expireUtcInMillis(), asked);
}

TEST(SessionAccountRequestHandlersTest, RenewingForAMissingUserAnswersAnEmptyToken)
{
    World world;
    Client *root = world.loggedIn(kAdminName);
    const WebApiAccessTokens before = storedTokens(world);
    LogCapture log;

    const auto answer = root->request<RenewWebApiAccessTokenResponse>(
        RenewWebApiAccessTokenRequest(61, seed::kMissing, -1));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error().errorCode(), ResponseErrorCode::NoError);
    EXPECT_TRUE(answer->webApiAccessToken().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("User not found by userId=%1.").arg(seed::kMissing)))
        << log.messages().join('\n').toStdString();
    EXPECT_TRUE(storedTokens(world) == before);
}

TEST(SessionAccountRequestHandlersTest, BasicGlobalPermissionsAreReadAndSet)
{
    World world;
    Client *root = world.loggedIn(kAdminName);
    Client *bob = world.loggedIn("bob");

    const auto defaults
        = bob->request<BasicGlobalPermissionsResponse>(BasicGlobalPermissionsRequest(71));
    ASSERT_TRUE(defaults);
    EXPECT_TRUE(defaults->basicGlobalPermissions()
                == world.engine()->serverPropertyEngine()->basicGlobalPermissions());

    GlobalPermissions changed = defaults->basicGlobalPermissions();
    changed.setCanCreatePublicRoom(changed.canCreatePublicRoom() == PermissionState::Denied
                                       ? PermissionState::Granted
                                       : PermissionState::Denied);
    size_t mark = bob->mark();
    const auto set = root->request<SetBasicGlobalPermissionsResponse>(
        SetBasicGlobalPermissionsRequest(72, changed));
    ASSERT_TRUE(set);
    EXPECT_EQ(set->error().errorCode(), ResponseErrorCode::NoError);
    const auto event = bob->waitFor<BasicGlobalPermissionsChangedEvent>(mark);
    ASSERT_TRUE(event);
    EXPECT_TRUE(event->basicGlobalPermissions() == changed);
    const auto readBack
        = bob->request<BasicGlobalPermissionsResponse>(BasicGlobalPermissionsRequest(73));
    ASSERT_TRUE(readBack);
    EXPECT_TRUE(readBack->basicGlobalPermissions() == changed);

    // The same record again: answered, nothing announced.
    bob->drain();
    mark = bob->mark();
    const auto same = root->request<SetBasicGlobalPermissionsResponse>(
        SetBasicGlobalPermissionsRequest(74, changed));
    ASSERT_TRUE(same);
    EXPECT_EQ(same->error().errorCode(), ResponseErrorCode::NoError);
    bob->drain();
    for (const auto &message : bob->receivedSince(mark)) {
        EXPECT_FALSE(dynamic_cast<const BasicGlobalPermissionsChangedEvent *>(message.get()));
    }
}

TEST(SessionAccountRequestHandlersTest, BasicRoomPermissionsOfEachKindAreReadAndSet)
{
    World world;
    Client *root = world.loggedIn(kAdminName);
    Client *alice = world.loggedIn("alice");

    // The stored records with one field changed, the public one differently
    // from the private one.
    RoomPermissions publicRecord
        = world.engine()->serverPropertyEngine()->basicPublicRoomPermissions();
    publicRecord.setCanSendTextMessagesInMainThread(PermissionState::Denied);
    RoomPermissions privateRecord
        = world.engine()->serverPropertyEngine()->basicPrivateRoomPermissions();
    privateRecord.setCanSendTextMessagesInMainThread(PermissionState::Granted);
    privateRecord.setCanSendTextMessagesInDiscussion(PermissionState::Denied);

    const auto setPublic = root->request<SetBasicPublicRoomPermissionsResponse>(
        SetBasicPublicRoomPermissionsRequest(81, publicRecord));
    ASSERT_TRUE(setPublic);
    EXPECT_EQ(setPublic->error().errorCode(), ResponseErrorCode::NoError);
    const auto setPrivate = root->request<SetBasicPrivateRoomPermissionsResponse>(
        SetBasicPrivateRoomPermissionsRequest(82, privateRecord));
    ASSERT_TRUE(setPrivate);
    EXPECT_EQ(setPrivate->error().errorCode(), ResponseErrorCode::NoError);

    // Each kind keeps its own record.
    const auto readPublic
        = alice->request<BasicPublicRoomPermissionsResponse>(BasicPublicRoomPermissionsRequest(83));
    ASSERT_TRUE(readPublic);
    EXPECT_TRUE(readPublic->basicPublicRoomPermissions() == publicRecord);
    const auto readPrivate = alice->request<BasicPrivateRoomPermissionsResponse>(
        BasicPrivateRoomPermissionsRequest(84));
    ASSERT_TRUE(readPrivate);
    EXPECT_TRUE(readPrivate->basicPrivateRoomPermissions() == privateRecord);
    EXPECT_TRUE(world.engine()->serverPropertyEngine()->basicPublicRoomPermissions()
                == publicRecord);
    EXPECT_TRUE(world.engine()->serverPropertyEngine()->basicPrivateRoomPermissions()
                == privateRecord);
}

TEST(SessionAccountRequestHandlersTest, TestMailIsDeliveredOverEitherTlsKind)
{
    for (const bool useSmtps : {false, true}) {
        SCOPED_TRACE(useSmtps ? "SMTPS" : "STARTTLS");
        SmtpTestServer mailServer;
        ASSERT_TRUE(mailServer.start(useSmtps ? SmtpTestServer::Mode::Smtps
                                              : SmtpTestServer::Mode::StartTls));
        World world;
        useMailServer(world, mailServer.port(), useSmtps);
        Client *root = world.loggedIn(kAdminName);

        const auto answer = root->request<SendTestEmailResponse>(
            SendTestEmailRequest(91, QStringLiteral("admin@example.org")));
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->errorText().isEmpty()) << answer->errorText().toStdString();
        EXPECT_EQ(answer->error().errorCode(), ResponseErrorCode::NoError);

        ASSERT_TRUE(mailServer.waitForEvents("mail", 1));
        const QJsonObject mail = mailServer.events("mail").at(0);
        EXPECT_TRUE(mail.value("tls").toBool());
        EXPECT_EQ(mail.value("mail_from").toString(), "server@example.org");
        EXPECT_EQ(mail.value("rcpt_tos").toArray(), QJsonArray {"admin@example.org"});
        const QByteArray content = mailServer.mailContent(0);
        EXPECT_TRUE(content.contains("Subject: Test Email from Quorix server")) << content.data();
        const QByteArray encodedBody
            = content.mid(content.indexOf("\r\n\r\n") + 4).replace("\r\n", "").replace("\n", "");
        const QByteArray body = QByteArray::fromBase64(encodedBody);
        EXPECT_TRUE(body.contains("If you receive this message, it means that SMTP for Quorix "
                                  "server settings are correct."))
            << content.data();
    }
}

TEST(SessionAccountRequestHandlersTest, TestMailFailuresAreAnsweredAsText)
{
    World world;
    Client *root = world.loggedIn(kAdminName);

    // Nothing listens on the port. The administrator is told of the new
    // settings; that event arrives before the request, not among its answers.
    const size_t mark = root->mark();
    useMailServer(world, freeLoopbackPort());
    ASSERT_TRUE(waitUntil([&] { return root->received().size() > mark; }));
    const auto unreachable = root->request<SendTestEmailResponse>(
        SendTestEmailRequest(92, QStringLiteral("admin@example.org")));
    ASSERT_TRUE(unreachable);
    EXPECT_EQ(unreachable->errorText(), QStringLiteral("Connection to SMTP server failed"));
    EXPECT_EQ(unreachable->error().errorCode(), ResponseErrorCode::NoError);

    // An address that would add a header or an SMTP command is refused
    // before any connection.
    for (const QString &recipient :
         {QStringLiteral("admin@example.org\r\nBcc: eve@example.org"),
          QStringLiteral("admin@example.org>\r\nRCPT TO:<eve@example.org"),
          QStringLiteral("not an address")}) {
        const auto refused
            = root->request<SendTestEmailResponse>(SendTestEmailRequest(93, recipient));
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->errorText(), QStringLiteral("SmtpClient::send failed"))
            << recipient.toStdString();
    }
}
