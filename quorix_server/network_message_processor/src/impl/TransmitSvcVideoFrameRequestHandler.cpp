/*
 * Relays one camera frame from the sending session to the sessions that want it. Candidates are
 * found by the sender's streaming rooms, then narrowed to those receiving camera from at least one
 * of these rooms. Each remaining session's quality manager fills an event, which goes out on all
 * connections of that session. The sender gets a response whether or not anyone received the
 * frame.
 */
#include "impl/TransmitSvcVideoFrameRequestHandler.h"

#include <QDateTime>

#include <algorithm>

#include "QuorixServer.h"
#include "SvcVideoFrameEvent.h"
#include "SvcVideoQualityManager.h"
#include "TcpConnection.h"
#include "TcpConnectionList.h"
#include "TcpConnectionPool.h"
#include "TransmitSvcVideoFrameResponse.h"
#include "UserSession.h"
#include "UserSessionPool.h"

using client_server_protocol::Response;
using client_server_protocol::SvcVideoFrameEvent;
using client_server_protocol::TransmitSvcVideoFrameRequest;
using client_server_protocol::TransmitSvcVideoFrameResponse;

namespace network_message_processor_impl {

namespace {

// Both lists are sorted and without repeats.
bool sharesRoom(const QList<qint64> &a, const QList<qint64> &b)
{
    auto left = a.cbegin();
    auto right = b.cbegin();
    // Advances whichever side holds the smaller id, which can have no match further on in the
    // other list. For 2, 5, 9 and 3, 5 it steps past 2, then past 3, and meets at 5. Unsorted
    // input could miss a shared room, and an empty list shares none.
    while (left != a.cend() && right != b.cend()) {
        if (*left == *right) {
            return true;
        }
        if (*left < *right) {
            ++left;
        } else {
            ++right;
        }
    }
    return false;
}

} // namespace

TransmitSvcVideoFrameRequestHandler::TransmitSvcVideoFrameRequestHandler(
    const TransmitSvcVideoFrameRequest &request)
    : m_request(request)
{ }

TransmitSvcVideoFrameRequestHandler::~TransmitSvcVideoFrameRequestHandler() = default;

Response *TransmitSvcVideoFrameRequestHandler::handle()
{
    QuorixServer *quorixServer = server();
    const UserSession *sender
        = quorixServer->userSessionPool()->findUserSessionByUserSessionId(userSessionId());
    // With no session found for the id, the frame is dropped and the response is still sent.
    if (sender) {
        const QList<qint64> &streamingRoomIds
            = sender->userIntercomSummary().peersToStreamCameraTo().roomIds();
        QList<UserSession *> receivers
            = quorixServer->userSessionPool()->findUserSessionsByRoomIds(streamingRoomIds);
        const bool echo = sender->userSessionSettings().isVideoEchoEnabled();
        receivers.erase(
            std::remove_if(
                receivers.begin(), receivers.end(),
                [&](const UserSession *receiver) {
                    // Echo is judged by session, not by user: another session of the same user can
                    // still receive the frame.
                    if (!echo && receiver == sender) {
                        return true;
                    }
                    return !sharesRoom(
                        receiver->userIntercomSummary().peersToReceiveCameraFrom().roomIds(),
                        streamingRoomIds);
                }),
            receivers.end());
        for (UserSession *receiver : receivers) {
            SvcVideoFrameEvent event;
            receiver->svcVideoQualityManager()->transmitSvcVideoFrame(
                sender, m_request.svcVideoFrame(), &event);
            // The event is still null when the manager gave this receiver nothing to send for the
            // frame; the other receivers are not affected.
            if (event.isNull()) {
                continue;
            }
            const TcpConnectionList connections
                = quorixServer->tcpConnectionPool()->connectionsByUserSessionId(
                    receiver->userSessionId());
            for (TcpConnection *connection : connections) {
                connection->sendToClient(event);
            }
        }
    }
    // Carries the server's clock in milliseconds, read after the relaying is done.
    return new TransmitSvcVideoFrameResponse(m_request.requestId(),
                                             QDateTime::currentMSecsSinceEpoch());
}

} // namespace network_message_processor_impl
