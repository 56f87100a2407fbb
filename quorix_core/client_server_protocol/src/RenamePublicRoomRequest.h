#pragma once

#include <QString>

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Gives a public room a new name.
class RenamePublicRoomRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::RenamePublicRoomRequest;

    RenamePublicRoomRequest(qint32 requestId, qint64 roomId, const QString &roomName);

    static RenamePublicRoomRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    const QString &roomName() const { return m_roomName; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    RenamePublicRoomRequest();

    qint64 m_roomId = 0;
    QString m_roomName;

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
            Field<&RenamePublicRoomRequest::m_roomId> {"m_roomId"},
            Field<&RenamePublicRoomRequest::m_roomName> {"m_roomName"},
        };
    }
};

class RenamePublicRoomResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::RenamePublicRoomResponse;

    RenamePublicRoomResponse(qint32 requestId, const ResponseError &error);

    static RenamePublicRoomResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    RenamePublicRoomResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
