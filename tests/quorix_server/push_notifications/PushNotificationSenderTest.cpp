#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHash>
#include <QObject>

#include <memory>

#include "CallPushNotification.h"
#include "EngineImpl.h"
#include "EngineSeed.h"
#include "EngineTestSupport.h"
#include "LogCapture.h"
#include "PushNotificationOptions.h"
#include "PushNotificationSender.h"
#include "PushNotificationTransport.h"
#include "ServerPropertyEngine.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "TextMessagePushNotification.h"
#include "WaitUntil.h"
#include "prime/CommitGate.h"

using engine_test::EngineFixture;
namespace seed = engine_test::seed;

namespace {

// Keeps what would have gone to the platforms' push services, with the time
// since the test's start.
class RecordingTransport : public PushNotificationTransport
{
public:
    RecordingTransport() { m_clock.start(); }

    void deliverCallPushNotification(const CallPushNotification &notification) override
    {
        m_calls.append(notification);
    }
    void
    deliverTextMessagePushNotification(const TextMessagePushNotification &notification) override
    {
        m_texts.append(notification);
        m_textDeliveredAtMillis.insert(notification.textMessageId(), m_clock.elapsed());
    }

    const QList<CallPushNotification> &calls() const { return m_calls; }
    const QList<TextMessagePushNotification> &texts() const { return m_texts; }
    QList<qint64> textMessageIds() const
    {
        QList<qint64> ids;
        for (const TextMessagePushNotification &text : m_texts) {
            ids.append(text.textMessageId());
        }
        return ids;
    }
    qint64 deliveredAtMillis(qint64 textMessageId) const
    {
        return m_textDeliveredAtMillis.value(textMessageId, -1);
    }
    qint64 now() const { return m_clock.elapsed(); }

private:
    QElapsedTimer m_clock;
    QList<CallPushNotification> m_calls;
    QList<TextMessagePushNotification> m_texts;
    QHash<qint64, qint64> m_textDeliveredAtMillis;
};

class PushNotificationSenderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        seed::write(m_fixture.storage());
        m_transport = new RecordingTransport();
        m_sender = std::make_unique<PushNotificationSender>(engine(), m_transport, nullptr);
    }

    Engine *engine() const { return m_fixture.engine(); }

    TextMessagePushNotification notificationFor(qint64 textMessageId, qint64 recipientUserId)
    {
        const TextMessage message
            = engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
        return PushNotificationSender::createTextMessagePushNotification(
            ClientType::iOS, engine(), QStringLiteral("device-token"), message, recipientUserId,
            true, QByteArray(32, 'k'));
    }

    CallPushNotification callFor(qint64 calleeUserId)
    {
        return PushNotificationSender::createCallPushNotification(
            ClientType::Android, engine(), QStringLiteral("push-token"), QByteArray(16, '\x0c'),
            seed::kPair, seed::kAlice, calleeUserId, false, QByteArray(32, 'k'));
    }

    void markRead(qint64 textMessageId, qint64 userId)
    {
        TextMessage message
            = engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
        message.properties().textMessageReadTimestamps().insert(userId, 123456);
        engine()->textMessageEngine()->updateTextMessage(message);
    }

    void setPushEnabled(bool isEnabled)
    {
        engine()->serverPropertyEngine()->setPushNotificationOptions(
            PushNotificationOptions(isEnabled));
    }

    EngineFixture m_fixture;
    RecordingTransport *m_transport = nullptr;
    std::unique_ptr<PushNotificationSender> m_sender;
};

struct QueueCase
{
    const char *name;
    qint64 textMessageId;
    qint64 recipientUserId;
    // Who reads the message while the notification waits; 0 for nobody.
    qint64 readerUserId;
    bool isDelivered;
};

} // namespace

TEST_F(PushNotificationSenderTest, QueuedNotificationsWaitAndAreDroppedWhenReadFirst)
{
    const QueueCase cases[] = {
        {"unread", seed::kGeneralByAlice, seed::kBob, 0, true},
        {"read by the recipient", seed::kGeneralByBob, seed::kCarol, seed::kCarol, false},
        {"read by someone else", seed::kPairByAlice, seed::kBob, seed::kAlice, true},
    };
    for (const QueueCase &c : cases) {
        m_sender->enqueueTextMessagePushNotification(
            notificationFor(c.textMessageId, c.recipientUserId));
    }
    const qint64 queuedAt = m_transport->now();
    for (const QueueCase &c : cases) {
        if (c.readerUserId != 0) {
            markRead(c.textMessageId, c.readerUserId);
        }
    }
    EXPECT_TRUE(m_transport->texts().isEmpty());

    // All were queued together, so every verdict falls in the same check.
    ASSERT_TRUE(waitUntil([&] { return m_sender->numberOfQueuedNotifications() == 0; }, 15000));
    QList<qint64> expected;
    for (const QueueCase &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.isDelivered) {
            EXPECT_EQ(m_transport->deliveredAtMillis(c.textMessageId), -1);
            continue;
        }
        expected.append(c.textMessageId);
        const qint64 waited = m_transport->deliveredAtMillis(c.textMessageId) - queuedAt;
        EXPECT_GE(waited, PushNotificationSender::kTextMessageDelayMillis);
        EXPECT_LE(waited,
                  PushNotificationSender::kTextMessageDelayMillis
                      + 2 * PushNotificationSender::kQueueCheckIntervalMillis + 1000);
    }
    EXPECT_EQ(m_transport->textMessageIds(), expected);
}

TEST_F(PushNotificationSenderTest, NotificationOfAMessageDeletedWhileItWaitsIsDropped)
{
    m_sender->enqueueTextMessagePushNotification(notificationFor(seed::kPairByAlice, seed::kBob));
    m_sender->enqueueTextMessagePushNotification(
        notificationFor(seed::kGeneralByAlice, seed::kBob));
    engine()->textMessageEngine()->deleteTextMessage(seed::kPairByAlice);
    ASSERT_TRUE(
        engine()->textMessageEngine()->findTextMessageByTextMessageId(seed::kPairByAlice).isNull());

    ASSERT_TRUE(waitUntil([&] { return m_sender->numberOfQueuedNotifications() == 0; }, 15000));
    // The other one, queued with it, shows that the check was made.
    EXPECT_EQ(m_transport->textMessageIds(), QList<qint64> {seed::kGeneralByAlice});
}

// A notification announces a stored message: none leaves while writes wait
// for their COMMIT, and none for a message that is gone.
TEST_F(PushNotificationSenderTest, DueNotificationsWaitForTheCommitAndSkipGoneMessages)
{
    m_sender->enqueueTextMessagePushNotification(
        notificationFor(seed::kGeneralByAlice, seed::kBob));
    m_sender->enqueueTextMessagePushNotification(notificationFor(seed::kPairByAlice, seed::kBob));
    engine()->textMessageEngine()->deleteTextMessage(seed::kPairByAlice);

    CommitGate::instance()->beginWrites();
    const qint64 heldAt = m_transport->now();
    waitUntil([] { return false; },
              int(PushNotificationSender::kTextMessageDelayMillis
                  + 2 * PushNotificationSender::kQueueCheckIntervalMillis));
    EXPECT_TRUE(m_transport->texts().isEmpty()) << "delivered while the COMMIT was pending";
    EXPECT_EQ(m_sender->numberOfQueuedNotifications(), 2);
    CommitGate::instance()->endWritesCommitted();

    ASSERT_TRUE(waitUntil([&] { return m_sender->numberOfQueuedNotifications() == 0; }, 15000));
    EXPECT_EQ(m_transport->textMessageIds(), QList<qint64> {seed::kGeneralByAlice});
    EXPECT_GE(m_transport->deliveredAtMillis(seed::kGeneralByAlice) - heldAt,
              PushNotificationSender::kTextMessageDelayMillis);
}

TEST_F(PushNotificationSenderTest, NothingIsSentOrKeptWhilePushIsOff)
{
    setPushEnabled(false);
    m_sender->sendCallPushNotification(callFor(seed::kBob));
    m_sender->sendTextMessagePushNotification(notificationFor(seed::kGeneralByAlice, seed::kBob));
    m_sender->enqueueTextMessagePushNotification(
        notificationFor(seed::kGeneralByAlice, seed::kBob));
    EXPECT_EQ(m_sender->numberOfQueuedNotifications(), 0);

    // Queued while on, due while off: dropped.
    setPushEnabled(true);
    m_sender->enqueueTextMessagePushNotification(
        notificationFor(seed::kGeneralByBob, seed::kAlice));
    setPushEnabled(false);
    ASSERT_TRUE(waitUntil([&] { return m_sender->numberOfQueuedNotifications() == 0; }, 15000));

    setPushEnabled(true);
    m_sender->sendCallPushNotification(callFor(seed::kBob));
    m_sender->sendTextMessagePushNotification(notificationFor(seed::kPairByAlice, seed::kBob));
    EXPECT_EQ(m_transport->calls().size(), 1);
    EXPECT_EQ(m_transport->textMessageIds(), QList<qint64> {seed::kPairByAlice});
}

TEST_F(PushNotificationSenderTest, NotificationsCarryTheMessageTheCallAndTheDevice)
{
    const TextMessagePushNotification text = notificationFor(seed::kPairByAlice, seed::kBob);
    const TextMessage message
        = engine()->textMessageEngine()->findTextMessageByTextMessageId(seed::kPairByAlice);
    EXPECT_EQ(text.clientType(), ClientType::iOS);
    EXPECT_EQ(text.senderDisplayName(), QStringLiteral("alice"));
    EXPECT_EQ(text.body(), message.text());
    EXPECT_EQ(text.deviceToken(), QStringLiteral("device-token"));
    EXPECT_EQ(text.userId(), seed::kBob);
    EXPECT_EQ(text.roomId(), seed::kPair);
    EXPECT_EQ(text.textMessageId(), seed::kPairByAlice);
    EXPECT_EQ(text.isProductionCertificate(), 1);
    EXPECT_EQ(text.encryptionKey(), QByteArray(32, 'k'));
    EXPECT_NE(text.serverId(), 0);

    const CallPushNotification call = callFor(seed::kBob);
    EXPECT_EQ(call.clientType(), ClientType::Android);
    EXPECT_EQ(call.deviceToken(), QStringLiteral("push-token"));
    EXPECT_EQ(call.serverId(), engine()->serverPropertyEngine()->quorixServerId());
    EXPECT_EQ(call.callerDisplayName(), QStringLiteral("alice"));
    EXPECT_EQ(call.callerUserId(), seed::kAlice);
    EXPECT_EQ(call.calleeUserId(), seed::kBob);
    EXPECT_EQ(call.callId(), QByteArray(16, '\x0c'));
    EXPECT_EQ(call.roomId(), seed::kPair);
    EXPECT_FALSE(call.isProductionCertificate());
}

TEST(PushNotificationSenderCreateTest, CreatedSenderLogsWithoutTokensKeysOrText)
{
    EngineFixture fixture;
    seed::write(fixture.storage());
    QObject parent;
    PushNotificationSender *sender = PushNotificationSender::create(fixture.engine(), &parent);
    ASSERT_NE(sender, nullptr);
    EXPECT_EQ(sender->parent(), &parent);

    const TextMessage message
        = fixture.engine()->textMessageEngine()->findTextMessageByTextMessageId(seed::kPairByAlice);
    LogCapture log;
    sender->sendCallPushNotification(PushNotificationSender::createCallPushNotification(
        ClientType::iOS, fixture.engine(), QStringLiteral("secret-call-token"), QByteArray(16, 'c'),
        seed::kPair, seed::kAlice, seed::kBob, true, QByteArray("secret-key")));
    sender->sendTextMessagePushNotification(
        PushNotificationSender::createTextMessagePushNotification(
            ClientType::Android, fixture.engine(), QStringLiteral("secret-device-token"), message,
            seed::kBob, false, QByteArray("secret-key")));
    const QString logged = log.messages().join(QLatin1Char('\n'));
    EXPECT_EQ(log.count(QStringLiteral("Push notification not delivered")), 2)
        << logged.toStdString();
    EXPECT_FALSE(logged.contains(QStringLiteral("secret"))) << logged.toStdString();
    EXPECT_FALSE(logged.contains(message.text())) << logged.toStdString();
}
