#include "impl/PresenceStatusesRequestHandler.h"

#include <QDebug>

#include "Engine.h"
#include "PresenceStatusManager.h"
#include "PresenceStatusesResponse.h"
#include "QuorixServer.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::PresenceStatusesRequest;
using client_server_protocol::PresenceStatusesResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

PresenceStatusesRequestHandler::PresenceStatusesRequestHandler(
    const PresenceStatusesRequest &request)
    : m_request(request)
{ }

PresenceStatusesRequestHandler::~PresenceStatusesRequestHandler() = default;

Response *PresenceStatusesRequestHandler::handle()
{
    QuorixServer *quorixServer = server();
    Engine *engine = quorixServer->engine();
    const User user = engine->userEngine()->findUserByUserId(userId());
    QMap<qint64, PresenceStatus> statuses;
    if (user.isNull()) {
        qCritical().noquote() << QStringLiteral("User not found by userId=%1.").arg(userId());
        return new PresenceStatusesResponse(m_request.requestId(), statuses);
    }
    PresenceStatusManager *presence = quorixServer->presenceStatusManager();
    if (user.isAdmin()) {
        for (const User &other : engine->userEngine()->selectAllUsers()) {
            statuses.insert(other.userId(), presence->finalPresenceStatus(other.userId()));
        }
    } else {
        for (const qint64 peerId :
             engine->userToRoomRelationEngine()->userIdsByMutualRooms(userId())) {
            statuses.insert(peerId, presence->finalPresenceStatus(peerId));
        }
    }
    return new PresenceStatusesResponse(m_request.requestId(), statuses);
}

} // namespace network_message_processor_impl
