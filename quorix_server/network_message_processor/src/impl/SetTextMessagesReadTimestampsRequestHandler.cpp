#include "impl/SetTextMessagesReadTimestampsRequestHandler.h"

#include <QDateTime>
#include <QMap>

#include <algorithm>

#include "Engine.h"
#include "QuorixServer.h"
#include "TextMessageEngine.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetTextMessagesReadTimestampsRequest;
using client_server_protocol::SetTextMessagesReadTimestampsResponse;

namespace network_message_processor_impl {

namespace {

// No client read anything before the read marks existed.
constexpr qint64 kEarliestReadUtcMillis = 1658610000000;

} // namespace

SetTextMessagesReadTimestampsRequestHandler::SetTextMessagesReadTimestampsRequestHandler(
    const SetTextMessagesReadTimestampsRequest &request)
    : m_request(request)
{ }

SetTextMessagesReadTimestampsRequestHandler::~SetTextMessagesReadTimestampsRequestHandler()
    = default;

Response *SetTextMessagesReadTimestampsRequestHandler::handle()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QVector<qint64> &textMessageIds = m_request.textMessageIds();
    const QVector<qint64> &readTimestamps = m_request.readTimestamps();
    auto *response
        = new SetTextMessagesReadTimestampsResponse(m_request.requestId(), ResponseError());
    if (!readTimestamps.isEmpty() && readTimestamps.size() != textMessageIds.size()) {
        return response;
    }
    QMap<qint64, qint64> readTimestampByTextMessageId;
    for (qsizetype i = 0; i < textMessageIds.size(); ++i) {
        // Now wins over the earliest time, should the clock be off that far.
        const qint64 readUtcMillis = readTimestamps.isEmpty()
            ? now
            : std::min(std::max(readTimestamps[i], kEarliestReadUtcMillis), now);
        readTimestampByTextMessageId.insert(textMessageIds[i], readUtcMillis);
    }
    // Messages of rooms the reader is not in are the engine's to refuse.
    server()->engine()->textMessageEngine()->setTextMessagesReadTimestamp(
        userId(), readTimestampByTextMessageId);
    return response;
}

} // namespace network_message_processor_impl
