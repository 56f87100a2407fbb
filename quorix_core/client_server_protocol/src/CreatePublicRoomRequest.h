#pragma once

#include <QString>

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for a new public room with the sender as its first member and moderator.
class CreatePublicRoomRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::CreatePublicRoomRequest;

    CreatePublicRoomRequest(qint32 requestId, const QString &roomName);

    static CreatePublicRoomRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QString &roomName() const { return m_roomName; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    CreatePublicRoomRequest();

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
            Field<&CreatePublicRoomRequest::m_roomName> {"m_roomName"},
        };
    }
};

} // namespace client_server_protocol
