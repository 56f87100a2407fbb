/*
 * Collects the intercom summaries of the users who share a room with the requester. The relation
 * engine supplies the user ids and the summary manager one summary for each, so the request itself
 * contributes only its id.
 */
#include "impl/UserIntercomSummariesRequestHandler.h"

#include "Engine.h"
#include "IntercomSummaryManager.h"
#include "QuorixServer.h"
#include "UserIntercomSummariesResponse.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::Response;
using client_server_protocol::UserIntercomSummariesRequest;
using client_server_protocol::UserIntercomSummariesResponse;

namespace network_message_processor_impl {

UserIntercomSummariesRequestHandler::UserIntercomSummariesRequestHandler(
    const UserIntercomSummariesRequest &request)
    : m_request(request)
{ }

UserIntercomSummariesRequestHandler::~UserIntercomSummariesRequestHandler() = default;

Response *UserIntercomSummariesRequestHandler::handle()
{
    QuorixServer *quorixServer = server();
    // Being a set, it holds a user once however many rooms are shared, so no summary is sent
    // twice.
    const FlatSet<qint64> peerIds
        = quorixServer->engine()->userToRoomRelationEngine()->userIdsByMutualRooms(userId());
    QList<UserIntercomSummary> summaries;
    summaries.reserve(peerIds.size());
    for (const qint64 peerId : peerIds) {
        summaries.append(quorixServer->intercomSummaryManager()->userIntercomSummary(peerId));
    }
    return new UserIntercomSummariesResponse(m_request.requestId(), summaries);
}

} // namespace network_message_processor_impl
