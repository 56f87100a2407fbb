#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Pins a room, or unpins it, for the sender alone. The flag is read only
// from a payload of exactly three items; any other count leaves it false.
class SetRoomPinnedRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetRoomPinnedRequest;

    SetRoomPinnedRequest(qint32 requestId, qint64 roomId, bool isRoomPinned);

    static SetRoomPinnedRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    bool isRoomPinned() const { return m_isRoomPinned; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetRoomPinnedRequest();

    qint64 m_roomId = 0;
    bool m_isRoomPinned = false;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SetRoomPinnedRequest::m_roomId> {"m_roomId"},
            Field<&SetRoomPinnedRequest::m_isRoomPinned> {.label = "m_isRoomPinned",
                                                          .presence = whenCountExactly(3)},
        };
    }
};

class SetRoomPinnedResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetRoomPinnedResponse;

    SetRoomPinnedResponse(qint32 requestId, const ResponseError &error);

    static SetRoomPinnedResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetRoomPinnedResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
