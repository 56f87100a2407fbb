/*
 * Builds push notifications and hands them to the transport, calls at once and new messages after
 * a delay. Enqueued messages wait in m_queue with their age, and a timer that runs only while the
 * queue has entries calls checkQueue. That takes out the due ones, drops those no longer wanted
 * and sends the rest. The enabled option is tested both on enqueueing and on sending.
 */
#include "PushNotificationSender.h"

#include <QTimer>
#include <QtEndian>

#include "Engine.h"
#include "PushNotificationTransport.h"
#include "ServerPropertyEngine.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "impl/LoggingPushNotificationTransport.h"
#include "prime/CommitGate.h"

namespace {

// The numeric form of the server's id that new-message notifications carry:
// its first eight bytes, little-endian.
qint64 numericServerId(Engine *engine)
{
    QByteArray serverId = engine->serverPropertyEngine()->quorixServerId();
    // Pads a short id with zero bytes and cuts a long one, so the read below stays within the
    // buffer. Bytes 01 02 followed by six zeros give 0x0201, which is 513.
    serverId.resize(sizeof(qint64), '\0');
    return qFromLittleEndian<qint64>(serverId.constData());
}

} // namespace

PushNotificationSender::PushNotificationSender(Engine *engine, PushNotificationTransport *transport,
                                               QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_transport(transport)
    , m_queueTimer(new QTimer(this))
{
    // Makes the transport a child, so QObject deletes it together with the sender.
    m_transport->setParent(this);
    // Only sets the interval; the first enqueued notification starts the timer.
    m_queueTimer->setInterval(kQueueCheckIntervalMillis);
    connect(m_queueTimer, &QTimer::timeout, this, &PushNotificationSender::checkQueue);
}

PushNotificationSender::~PushNotificationSender() = default;

PushNotificationSender *PushNotificationSender::create(Engine *engine, QObject *parent)
{
    return new PushNotificationSender(
        engine, new push_notifications_impl::LoggingPushNotificationTransport(), parent);
}

CallPushNotification PushNotificationSender::createCallPushNotification(
    ClientType clientType, Engine *engine, const QString &pushToken, const QByteArray &callId,
    qint64 roomId, qint64 callerUserId, qint64 calleeUserId, bool isProductionCertificate,
    const QByteArray &encryptionKey)
{
    CallPushNotification notification;
    notification.m_clientType = clientType;
    notification.m_deviceToken = pushToken;
    notification.m_serverId = engine->serverPropertyEngine()->quorixServerId();
    notification.m_callerDisplayName
        = engine->userEngine()->findUserByUserId(callerUserId).displayName();
    notification.m_callerUserId = callerUserId;
    notification.m_calleeUserId = calleeUserId;
    notification.m_callId = callId;
    notification.m_roomId = roomId;
    notification.m_isProductionCertificate = isProductionCertificate;
    notification.m_encryptionKey = encryptionKey;
    return notification;
}

TextMessagePushNotification PushNotificationSender::createTextMessagePushNotification(
    ClientType clientType, Engine *engine, const QString &clientDeviceToken,
    const TextMessage &textMessage, qint64 userId, bool isProductionCertificate,
    const QByteArray &encryptionKey)
{
    // textMessage.userId() is the author, while the userId parameter is the recipient.
    const QString senderDisplayName
        = engine->userEngine()->findUserByUserId(textMessage.userId()).displayName();
    // The 0 is the badge count. The recipient's id must be the one passed on, because
    // isStillWanted looks it up among the message's read timestamps.
    return TextMessagePushNotification(clientType, senderDisplayName, textMessage.text(),
                                       clientDeviceToken, 0, numericServerId(engine), userId,
                                       textMessage.roomId(), textMessage.textMessageId(),
                                       isProductionCertificate ? 1 : 0, encryptionKey);
}

void PushNotificationSender::sendCallPushNotification(const CallPushNotification &notification)
{
    if (!isPushEnabled()) {
        return;
    }
    // Skips the queue, so a call is not held back by the delay or the commit gate.
    m_transport->deliverCallPushNotification(notification);
}

void PushNotificationSender::enqueueTextMessagePushNotification(
    const TextMessagePushNotification &notification)
{
    if (!isPushEnabled()) {
        return;
    }
    QueuedNotification queued {notification, QElapsedTimer()};
    // A QElapsedTimer is invalid until started, and checkQueue relies on its elapsed time.
    queued.age.start();
    m_queue.append(queued);
    // Restarting a running timer would reset its interval, so steady enqueueing could keep
    // postponing the check.
    if (!m_queueTimer->isActive()) {
        m_queueTimer->start();
    }
}

void PushNotificationSender::sendTextMessagePushNotification(
    const TextMessagePushNotification &notification)
{
    if (!isPushEnabled()) {
        return;
    }
    m_transport->deliverTextMessagePushNotification(notification);
}

bool PushNotificationSender::isPushEnabled() const
{
    // Read on each call, so switching push off also discards queued notifications once they fall
    // due.
    return m_engine->serverPropertyEngine()->pushNotificationOptions().isPushNotificationsEnabled();
}

bool PushNotificationSender::isStillWanted(const TextMessagePushNotification &notification) const
{
    // A message deleted while its notification waited has nothing left to
    // announce; one its recipient read elsewhere needs no reminder.
    const TextMessage textMessage = m_engine->textMessageEngine()->findTextMessageByTextMessageId(
        notification.textMessageId());
    if (textMessage.isNull()) {
        return false;
    }
    return !textMessage.properties().textMessageReadTimestamps().contains(notification.userId());
}

void PushNotificationSender::checkQueue()
{
    // A notification announces a stored message: while writes wait for
    // their COMMIT, the due ones wait for the next check.
    if (CommitGate::instance()->isHolding()) {
        // The queue and the timer stay as they are, so the next tick tries again.
        return;
    }
    // Sending may re-enter through the transport; take the due ones out
    // first.
    QList<TextMessagePushNotification> due;
    // The index advances only past entries that stay, because takeAt moves the next one into
    // place. Ages 6000, 5200 and 900 leave i at 0 twice, giving two due and one kept.
    for (qsizetype i = 0; i < m_queue.size();) {
        if (m_queue[i].age.elapsed() >= kTextMessageDelayMillis) {
            due.append(m_queue.takeAt(i).notification);
        } else {
            ++i;
        }
    }
    // Done before sending: a notification enqueued during delivery then finds the timer stopped
    // and starts it again.
    if (m_queue.isEmpty()) {
        m_queueTimer->stop();
    }
    for (const TextMessagePushNotification &notification : due) {
        if (isStillWanted(notification)) {
            sendTextMessagePushNotification(notification);
        }
    }
}
