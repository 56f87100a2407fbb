#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Mutes or unmutes a room's notifications for the sender alone. The flag
// is read only from a payload of exactly three items; any other count
// leaves it false.
class SetRoomNotificationsMutedRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetRoomNotificationsMutedRequest;

    SetRoomNotificationsMutedRequest(qint32 requestId, qint64 roomId,
                                     bool isRoomNotificationsMuted);

    static SetRoomNotificationsMutedRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    bool isRoomNotificationsMuted() const { return m_isRoomNotificationsMuted; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetRoomNotificationsMutedRequest();

    qint64 m_roomId = 0;
    bool m_isRoomNotificationsMuted = false;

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
            Field<&SetRoomNotificationsMutedRequest::m_roomId> {"m_roomId"},
            Field<&SetRoomNotificationsMutedRequest::m_isRoomNotificationsMuted> {
                .label = "m_isRoomNotificationsMuted", .presence = whenCountExactly(3)},
        };
    }
};

class SetRoomNotificationsMutedResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetRoomNotificationsMutedResponse;

    SetRoomNotificationsMutedResponse(qint32 requestId, const ResponseError &error);

    static SetRoomNotificationsMutedResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetRoomNotificationsMutedResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
