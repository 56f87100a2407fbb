#pragma once

#include <QString>

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for a new public room with copies of the memberships of another.
class ClonePublicRoomRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::ClonePublicRoomRequest;

    ClonePublicRoomRequest(qint32 requestId, qint64 roomIdToBeCloned,
                           const QString &clonedRoomName);

    static ClonePublicRoomRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomIdToBeCloned() const { return m_roomIdToBeCloned; }
    const QString &clonedRoomName() const { return m_clonedRoomName; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    ClonePublicRoomRequest();

    qint64 m_roomIdToBeCloned = 0;
    QString m_clonedRoomName;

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
            Field<&ClonePublicRoomRequest::m_roomIdToBeCloned> {"m_roomIdToBeCloned"},
            Field<&ClonePublicRoomRequest::m_clonedRoomName> {"m_clonedRoomName"},
        };
    }
};

} // namespace client_server_protocol
