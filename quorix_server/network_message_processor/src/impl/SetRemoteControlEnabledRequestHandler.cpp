#include "impl/SetRemoteControlEnabledRequestHandler.h"

#include "QuorixServer.h"
#include "RemoteControlAccessKeeper.h"
#include "UserSession.h"
#include "UserSessionPool.h"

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
        const QVector<qint64> &enabled = m_request.enabledUserIds();
        session->remoteControlAccessKeeper()->setRemoteControlEnabled(
            m_request.roomId(), QList<qint64>(enabled.cbegin(), enabled.cend()));
    }
    return new SetRemoteControlEnabledResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
