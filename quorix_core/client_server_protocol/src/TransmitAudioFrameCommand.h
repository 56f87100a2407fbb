#pragma once

#include <QByteArray>

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// One encoded audio frame from a client, inside a UDP datagram.
class TransmitAudioFrameCommand : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::TransmitAudioFrameCommand;

    explicit TransmitAudioFrameCommand(const QByteArray &serializedAudioFrame);

    static TransmitAudioFrameCommand fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &serializedAudioFrame() const { return m_serializedAudioFrame; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    TransmitAudioFrameCommand();

    QByteArray m_serializedAudioFrame;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = TransmitAudioFrameCommand;
        return std::tuple {
            Field<&X::m_serializedAudioFrame> {"m_serializedAudioFrame.size()", Print::Size},
        };
    }
};

} // namespace client_server_protocol
