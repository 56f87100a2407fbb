#include "UserIntercomSummariesResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UserIntercomSummariesResponse::UserIntercomSummariesResponse()
    : Response(kType)
{ }

UserIntercomSummariesResponse::UserIntercomSummariesResponse(
    qint32 requestId, const QList<UserIntercomSummary> &userIntercomSummaries)
    : Response(kType, requestId, ResponseError())
    , m_userIntercomSummaries(userIntercomSummaries)
{ }

QUORIX_MESSAGE_FROM_ARGS(UserIntercomSummariesResponse)
QUORIX_MESSAGE_TO_ARGS(UserIntercomSummariesResponse)

QString UserIntercomSummariesResponse::toString() const
{
    QStringList entries;
    for (const UserIntercomSummary &summary : m_userIntercomSummaries) {
        entries.append(summary.toString());
    }
    return client_server_protocol_impl::bracedResponseText(
        *this, QStringLiteral("m_userIntercomSummaries="), entries);
}

} // namespace client_server_protocol
