#include "impl/PingScoresRequestHandler.h"

#include "Engine.h"
#include "PingScoresResponse.h"
#include "QuorixServer.h"
#include "TcpConnectionPool.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::PingScoresRequest;
using client_server_protocol::PingScoresResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

PingScoresRequestHandler::PingScoresRequestHandler(const PingScoresRequest &request)
    : m_request(request)
{ }

PingScoresRequestHandler::~PingScoresRequestHandler() = default;

Response *PingScoresRequestHandler::handle()
{
    const FlatSet<qint64> userIds
        = server()->engine()->userToRoomRelationEngine()->userIdsByMutualRooms(userId());
    const QList<UserSession *> sessions
        = server()->userSessionPool()->findUserSessionsByUserIds(userIds.values());
    const TcpConnectionPool *connections = server()->tcpConnectionPool();
    QMultiMap<qint64, PingScore> pingScores;
    for (UserSession *session : sessions) {
        if (connections->connectionsByUserSessionId(session->userSessionId()).isEmpty()) {
            continue;
        }
        pingScores.insert(session->userId(), session->roundTripTimeList().pingScore());
    }
    return new PingScoresResponse(m_request.requestId(), pingScores);
}

} // namespace network_message_processor_impl
