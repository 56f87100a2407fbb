#pragma once

#include <QByteArray>

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// An audio frame as the relay hands it to a receiver, unchanged; the frame
// bytes are shared with the command they came in.
class AudioFrameEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::AudioFrameEvent;

    AudioFrameEvent(qint64 senderUserId, qint32 audioChannelId,
                    const QByteArray &serializedAudioFrame);

    static AudioFrameEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 senderUserId() const { return m_senderUserId; }
    qint32 audioChannelId() const { return m_audioChannelId; }
    const QByteArray &serializedAudioFrame() const { return m_serializedAudioFrame; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AudioFrameEvent();

    qint64 m_senderUserId = 0;
    qint32 m_audioChannelId = 0;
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
        using X = AudioFrameEvent;
        return std::tuple {
            Field<&X::m_senderUserId> {"m_senderUserId"},
            Field<&X::m_audioChannelId> {"m_audioChannelId"},
            Field<&X::m_serializedAudioFrame> {"m_serializedAudioFrame.size()", Print::Size},
        };
    }
};

} // namespace client_server_protocol
