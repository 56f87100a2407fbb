#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Archives a room, or takes it out of the archive, for the sender alone.
// The flag is read only from a payload of exactly three items; any other
// count leaves it false.
class SetRoomArchivedRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetRoomArchivedRequest;

    SetRoomArchivedRequest(qint32 requestId, qint64 roomId, bool isRoomArchived);

    static SetRoomArchivedRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    bool isRoomArchived() const { return m_isRoomArchived; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetRoomArchivedRequest();

    qint64 m_roomId = 0;
    bool m_isRoomArchived = false;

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
            Field<&SetRoomArchivedRequest::m_roomId> {"m_roomId"},
            Field<&SetRoomArchivedRequest::m_isRoomArchived> {.label = "m_isRoomArchived",
                                                              .presence = whenCountExactly(3)},
        };
    }
};

class SetRoomArchivedResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetRoomArchivedResponse;

    SetRoomArchivedResponse(qint32 requestId, const ResponseError &error);

    static SetRoomArchivedResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetRoomArchivedResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
