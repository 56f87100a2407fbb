#pragma once

#include "NetworkMessage.h"
#include "impl/MessageAccess.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Tells a client to synchronise its rooms, users and memberships again. It
// carries nothing: the type code alone is the message.
class DataSyncRequiredEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::DataSyncRequiredEvent;

    explicit DataSyncRequiredEvent(bool isNull = false);

    static DataSyncRequiredEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::eventTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

// The event's default constructor makes a valid event; its null form is the
// one constructed with true.
template<>
inline client_server_protocol::DataSyncRequiredEvent
client_server_protocol_impl::MessageAccess::makeNull<
    client_server_protocol::DataSyncRequiredEvent>()
{
    return client_server_protocol::DataSyncRequiredEvent(true);
}
