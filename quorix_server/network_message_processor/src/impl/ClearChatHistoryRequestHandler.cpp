#include "impl/ClearChatHistoryRequestHandler.h"

#include <QTimer>

#include "Engine.h"
#include "QuorixServer.h"
#include "RoomEngine.h"

using client_server_protocol::ClearChatHistoryRequest;
using client_server_protocol::ClearChatHistoryResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

namespace {

constexpr int kClearingDelayMillis = 100;

} // namespace

ClearChatHistoryRequestHandler::ClearChatHistoryRequestHandler(
    const ClearChatHistoryRequest &request)
    : m_request(request)
{ }

ClearChatHistoryRequestHandler::~ClearChatHistoryRequestHandler() = default;

Response *ClearChatHistoryRequestHandler::handle()
{
    // Clients give the messages either by a creation-time range or by a
    // minimum age; both come down to one range here.
    const TimeRange timeRange = m_request.toLocalTimeTopLevelTextMessageCreatedTimeRange();
    // The answer leaves first: a large history takes a while to delete, and
    // the deletion's events follow the answer. The server as the timer's
    // context cancels the clearing when it goes first.
    QuorixServer *quorixServer = server();
    const qint64 roomId = m_request.roomId();
    QTimer::singleShot(
        kClearingDelayMillis, Qt::PreciseTimer, quorixServer, [quorixServer, roomId, timeRange] {
            quorixServer->engine()->roomEngine()->clearChatHistory(roomId, timeRange);
        });
    return new ClearChatHistoryResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
