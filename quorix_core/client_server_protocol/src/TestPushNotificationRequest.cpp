#include "TestPushNotificationRequest.h"

#include "impl/MessageCodec.h"
#include "prime/StringUtil.h"
#include "prime/ToStringBuilder.h"

namespace client_server_protocol {

TestPushNotificationRequest::TestPushNotificationRequest()
    : Request(kType)
{ }

TestPushNotificationRequest::TestPushNotificationRequest(qint32 requestId, qint32 target)
    : Request(kType, requestId)
    , m_target(target)
{ }

QUORIX_MESSAGE_FROM_ARGS(TestPushNotificationRequest)
QUORIX_MESSAGE_TO_ARGS(TestPushNotificationRequest)

namespace {

QString targetName(qint32 target)
{
    switch (target) {
    case 0:
        return QStringLiteral("SenderOnly");
    case 1:
        return QStringLiteral("AllUsers");
    default:
        return QStringLiteral("Unknown");
    }
}

} // namespace

// The flag and the id under bare labels, so that even a null request prints
// all three pairs.
QString TestPushNotificationRequest::toString() const
{
    ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("client_server_protocol::TestPushNotificationRequest::toString")));
    builder.add(QStringLiteral("isNull"), isNull());
    builder.add(QStringLiteral("requestId"), int(requestId()));
    builder.add(QStringLiteral("target"), targetName(m_target));
    return builder.toString();
}

TestPushNotificationResponse::TestPushNotificationResponse()
    : Response(kType)
{ }

TestPushNotificationResponse::TestPushNotificationResponse(qint32 requestId,
                                                           const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(TestPushNotificationResponse)

} // namespace client_server_protocol
