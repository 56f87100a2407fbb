#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Makes a member of a public room its moderator, or takes that away.
class SetPublicRoomModeratorRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetPublicRoomModeratorRequest;

    SetPublicRoomModeratorRequest(qint32 requestId, qint64 roomId, qint64 targetUserId,
                                  bool isModerator);

    static SetPublicRoomModeratorRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint64 targetUserId() const { return m_targetUserId; }
    bool isModerator() const { return m_isModerator; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetPublicRoomModeratorRequest();

    qint64 m_roomId = 0;
    qint64 m_targetUserId = 0;
    bool m_isModerator = false;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SetPublicRoomModeratorRequest::m_roomId> {"m_roomId"},
            Field<&SetPublicRoomModeratorRequest::m_targetUserId> {"m_targetUserId"},
            Field<&SetPublicRoomModeratorRequest::m_isModerator> {"m_isModerator"},
        };
    }
};

class SetPublicRoomModeratorResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetPublicRoomModeratorResponse;

    SetPublicRoomModeratorResponse(qint32 requestId, const ResponseError &error);

    static SetPublicRoomModeratorResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetPublicRoomModeratorResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
