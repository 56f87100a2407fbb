#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "prime/TimeRange.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Clears a room's top-level messages, given either by a minimum age (the
// range then stays null) or by a creation-time range (the age is then -1).
class ClearChatHistoryRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::ClearChatHistoryRequest;

    // The range's start and end as two Int64 items; its null flag does not
    // travel (a null range is written as 0 and 0).
    struct TimeRangeCodec
    {
        using Value = TimeRange;
        struct Raw
        {
            qint64 start = 0;
            qint64 end = 0;
        };
        static constexpr int kItems = 2;
        static bool get(const ArgList &args, qint64 index, Raw *raw)
        {
            return args.getInt64(index, &raw->start) && args.getInt64(index + 1, &raw->end);
        }
        static bool take(client_server_protocol_impl::ArgCursor &cursor, Raw *raw)
        {
            return client_server_protocol_impl::Int64Codec::take(cursor, &raw->start)
                && client_server_protocol_impl::Int64Codec::take(cursor, &raw->end);
        }
        static bool convert(const Raw &raw, Value *value)
        {
            *value = TimeRange(raw.start, raw.end);
            return true;
        }
        static void write(ArgList &args, const Value &value)
        {
            args.addInt64(value.startUtcMillis());
            args.addInt64(value.endUtcMillis());
        }
    };

    ClearChatHistoryRequest(qint32 requestId, qint64 roomId,
                            const TimeRange &topLevelTextMessageCreatedTimeRange);
    ClearChatHistoryRequest(qint32 requestId, qint64 roomId,
                            qint64 topLevelTextMessageMinAgeMillis);

    static ClearChatHistoryRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint64 topLevelTextMessageMinAgeMillis() const { return m_topLevelTextMessageMinAgeMillis; }
    const TimeRange &topLevelTextMessageCreatedTimeRange() const
    {
        return m_topLevelTextMessageCreatedTimeRange;
    }

    // The creation times of the top-level messages to clear, whichever way
    // they were given; null when neither or both ways were.
    TimeRange toLocalTimeTopLevelTextMessageCreatedTimeRange() const;

    // An age counts alone: the range items beside it are ignored.
    static bool finishRead(ClearChatHistoryRequest *request)
    {
        if (request->m_topLevelTextMessageMinAgeMillis != -1) {
            request->m_topLevelTextMessageCreatedTimeRange = TimeRange();
        }
        return true;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    ClearChatHistoryRequest();

    qint64 m_roomId = 0;
    qint64 m_topLevelTextMessageMinAgeMillis = -1;
    TimeRange m_topLevelTextMessageCreatedTimeRange;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&ClearChatHistoryRequest::m_roomId> {"m_roomId"},
            Field<&ClearChatHistoryRequest::m_topLevelTextMessageMinAgeMillis> {
                "m_topLevelTextMessageMinAgeMillis", Print::None},
            Field<&ClearChatHistoryRequest::m_topLevelTextMessageCreatedTimeRange, TimeRangeCodec> {
                "m_topLevelTextMessageCreatedTimeRange.toString()", Print::ToString},
        };
    }
};

class ClearChatHistoryResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::ClearChatHistoryResponse;

    ClearChatHistoryResponse(qint32 requestId, const ResponseError &error);

    static ClearChatHistoryResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    ClearChatHistoryResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
