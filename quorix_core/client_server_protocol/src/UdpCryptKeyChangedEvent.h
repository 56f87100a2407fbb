#pragma once

#include <QByteArray>

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The key the session's UDP datagrams are encrypted with; it shows only as
// its length.
class UdpCryptKeyChangedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::UdpCryptKeyChangedEvent;

    explicit UdpCryptKeyChangedEvent(const QByteArray &udpCryptKey);

    static UdpCryptKeyChangedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &udpCryptKey() const { return m_udpCryptKey; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UdpCryptKeyChangedEvent();

    QByteArray m_udpCryptKey;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&UdpCryptKeyChangedEvent::m_udpCryptKey> {
                .label = "m_udpCryptKey.size()", .print = Print::Size, .sensitive = true},
        };
    }
};

} // namespace client_server_protocol
