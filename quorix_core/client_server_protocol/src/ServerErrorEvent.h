#pragma once

#include <QString>

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol_impl {
struct MessageAccess;
}

namespace client_server_protocol {

// Tells the client why the server refused a message that has no response of
// its own.
class ServerErrorEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::ServerErrorEvent;

    explicit ServerErrorEvent(const QString &explanation);

    static ServerErrorEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QString &explanation() const { return m_explanation; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    ServerErrorEvent();

    QString m_explanation;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::eventTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {Field<&ServerErrorEvent::m_explanation> {"m_explanation"}};
    }
};

} // namespace client_server_protocol
