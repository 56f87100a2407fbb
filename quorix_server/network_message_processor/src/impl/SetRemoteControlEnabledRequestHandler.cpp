#include "impl/SetRemoteControlEnabledRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "RemoteControlAccessKeeper.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetRemoteControlEnabledRequest;
using client_server_protocol::SetRemoteControlEnabledResponse;

namespace network_message_processor_impl {

SetRemoteControlEnabledRequestHandler::SetRemoteControlEnabledRequestHandler(
    const SetRemoteControlEnabledRequest &request)
    : m_request(request)
{ }

SetRemoteControlEnabledRequestHandler::~SetRemoteControlEnabledRequestHandler() = default;

Response *SetRemoteControlEnabledRequestHandler::handle()
{
    if (UserSession *session
        = server()->userSessionPool()->findUserSessionByUserSessionId(userSessionId())) {
        const qint64 roomId = m_request.roomId();
        // Control of a screen shared in a room is for the room's members
        // only, and only a member shares there: a grant to anyone else, or
        // in a room of others, would tell outsiders of a sharing they
        // cannot see. What the sender had granted there is withdrawn then.
        const QList<qint64> memberIds
            = server()->engine()->userToRoomRelationEngine()->userIdsByRoomId(roomId);
        QList<qint64> enabled;
        if (memberIds.contains(userId())) {
            for (const qint64 enabledUserId : m_request.enabledUserIds()) {
                if (memberIds.contains(enabledUserId)) {
                    enabled.append(enabledUserId);
                }
            }
        }
        session->remoteControlAccessKeeper()->setRemoteControlEnabled(roomId, enabled);
    }
    return new SetRemoteControlEnabledResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
