/*
 * Sends one fixed test text through the push notification sender for each chosen session that has
 * a device token. The request's target decides between the requester's own sessions and the whole
 * session pool, and the server id is worked out once and shared by all the notifications. The
 * response does not depend on how many were sent.
 */
#include "impl/TestPushNotificationRequestHandler.h"

#include "Engine.h"
#include "PushNotificationSender.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "ServerPropertyEngine.h"
#include "TextMessagePushNotification.h"
#include "UserSession.h"
#include "UserSessionPool.h"

#include <QtEndian>

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::TestPushNotificationRequest;
using client_server_protocol::TestPushNotificationResponse;

namespace network_message_processor_impl {

namespace {

constexpr qint32 kSenderOnly = 0;

// The numeric server id of text-message notifications: the id's first eight
// bytes, little-endian.
qint64 numericServerId(const QByteArray &quorixServerId)
{
    QByteArray id = quorixServerId;
    // Pads a short id with zero bytes and cuts a long one, so that the read below always finds
    // exactly eight bytes. An id of the two bytes 01 02 becomes 0x0201, which is 513.
    id.resize(sizeof(qint64), '\0');
    return qFromLittleEndian<qint64>(id.constData());
}

} // namespace

TestPushNotificationRequestHandler::TestPushNotificationRequestHandler(
    const TestPushNotificationRequest &request)
    : m_request(request)
{ }

TestPushNotificationRequestHandler::~TestPushNotificationRequestHandler() = default;

Response *TestPushNotificationRequestHandler::handle()
{
    UserSessionPool *pool = server()->userSessionPool();
    // Any target other than 0 selects the whole pool.
    const QList<UserSession *> sessions = m_request.target() == kSenderOnly
        ? pool->findUserSessionsByUserId(userId())
        : pool->allUserSessions();
    const qint64 serverId
        = numericServerId(server()->engine()->serverPropertyEngine()->quorixServerId());
    for (const UserSession *session : sessions) {
        // Without a device token there is nothing to address, so the session is passed over
        // silently.
        if (session->clientDeviceToken().isEmpty())
            continue;
        server()->pushNotificationSender()->sendTextMessagePushNotification(
            TextMessagePushNotification(session->clientType(), QStringLiteral("Test Notification"),
                                        QStringLiteral("This is test push notification"),
                                        session->clientDeviceToken(), 0, serverId, -1, -1, -1,
                                        session->isClientSignedByProductionCertificate() ? 1 : 0,
                                        session->pushNotificationEncryptionKey()));
    }
    return new TestPushNotificationResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
