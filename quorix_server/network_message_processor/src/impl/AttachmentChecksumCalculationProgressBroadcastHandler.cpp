/*
 * Relays a progress broadcast to the room that its attachment belongs to. The broadcast is sent on
 * as it came; the attachment is loaded only to learn the room. The session and connection
 * parameters go unused, so the sender is not singled out.
 */
#include "impl/AttachmentChecksumCalculationProgressBroadcastHandler.h"

#include <QDebug>

#include "Attachment.h"
#include "AttachmentChecksumCalculationProgressBroadcast.h"
#include "AttachmentEngine.h"
#include "Engine.h"
#include "QuorixServer.h"
#include "TcpConnectionFinder.h"
#include "UserSessionPool.h"

using client_server_protocol::AttachmentChecksumCalculationProgressBroadcast;

namespace network_message_processor_impl {

void AttachmentChecksumCalculationProgressBroadcastHandler::handle(
    const AttachmentChecksumCalculationProgressBroadcast &broadcast, QuorixServer *server,
    UserSession * /*userSession*/, TcpConnection * /*connection*/)
{
    const Attachment attachment
        = server->engine()->attachmentEngine()->findAttachmentByAttachmentId(
            broadcast.attachmentId());
    // Without an attachment there is no room to send to. The broadcast is logged and dropped, and
    // the sender gets no reply from here.
    if (attachment.isNull()) {
        qCritical().noquote() << QStringLiteral("Attachment not fount by attachmentId=")
                + QString::number(broadcast.attachmentId());
        return;
    }
    // The sender's other installations follow the progress too.
    TcpConnectionFinder(server->tcpConnectionPool(), server->userSessionPool(), server->engine())
        .sendToRoom(attachment.roomId(), broadcast);
}

} // namespace network_message_processor_impl
