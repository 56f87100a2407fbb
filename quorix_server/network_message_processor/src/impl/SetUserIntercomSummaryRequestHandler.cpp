#include "impl/SetUserIntercomSummaryRequestHandler.h"

#include "FilterUserIntercomSummaryByPermissions.h"
#include "QuorixServer.h"
#include "SetUserIntercomSummaryRequest.h"
#include "UserIntercomSummary.h"
#include "UserSession.h"
#include "UserSessionPool.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetUserIntercomSummaryRequest;
using client_server_protocol::SetUserIntercomSummaryResponse;

namespace network_message_processor_impl {

namespace {

QList<qint64> toList(const QVector<qint64> &roomIds)
{
    return QList<qint64>(roomIds.cbegin(), roomIds.cend());
}

} // namespace

SetUserIntercomSummaryRequestHandler::SetUserIntercomSummaryRequestHandler(
    const SetUserIntercomSummaryRequest &request)
    : m_request(request)
{ }

SetUserIntercomSummaryRequestHandler::~SetUserIntercomSummaryRequestHandler() = default;

Response *SetUserIntercomSummaryRequestHandler::handle()
{
    if (UserSession *session
        = server()->userSessionPool()->findUserSessionByUserSessionId(userSessionId())) {
        const UserIntercomSummary requested(session->userId(), toList(m_request.listenInRoomIds()),
                                            toList(m_request.talkToRoomIds()),
                                            toList(m_request.watchVideoInRoomIds()),
                                            toList(m_request.streamVideoToRoomIds()));
        session->setUserIntercomSummary(
            filterUserIntercomSummaryByPermissions(requested, server()->engine()));
    }
    return new SetUserIntercomSummaryResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
