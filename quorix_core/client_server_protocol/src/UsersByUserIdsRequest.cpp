#include "UsersByUserIdsRequest.h"

#include <QStringList>

#include "impl/MessageCodec.h"
#include "prime/StringUtil.h"
#include "prime/ToStringBuilder.h"

namespace client_server_protocol {

UsersByUserIdsRequest::UsersByUserIdsRequest()
    : Request(kType)
{ }

UsersByUserIdsRequest::UsersByUserIdsRequest(qint32 requestId, const QVector<qint64> &userIds)
    : Request(kType, requestId)
    , m_userIds(userIds)
{ }

QUORIX_MESSAGE_FROM_ARGS(UsersByUserIdsRequest)
QUORIX_MESSAGE_TO_ARGS(UsersByUserIdsRequest)

QString UsersByUserIdsRequest::toString() const
{
    // The ids joined by commas without blanks, not the builder's list form.
    QStringList ids;
    ids.reserve(m_userIds.size());
    for (const qint64 id : m_userIds) {
        ids.append(QString::number(id));
    }
    ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("client_server_protocol::UsersByUserIdsRequest::toString")));
    builder.add(QStringLiteral("m_isNull"), isNull());
    builder.add(QStringLiteral("requestId()"), int(requestId()));
    builder.add(QStringLiteral("m_userIds"),
                QLatin1Char('{') + ids.join(QLatin1Char(',')) + QLatin1Char('}'));
    return builder.toString();
}

} // namespace client_server_protocol
