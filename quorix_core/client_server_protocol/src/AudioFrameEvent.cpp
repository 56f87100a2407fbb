#include "AudioFrameEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AudioFrameEvent::AudioFrameEvent()
    : NetworkMessage(kType, true)
{ }

AudioFrameEvent::AudioFrameEvent(qint64 senderUserId, qint32 audioChannelId,
                                 const QByteArray &serializedAudioFrame)
    : NetworkMessage(kType, false)
    , m_senderUserId(senderUserId)
    , m_audioChannelId(audioChannelId)
    , m_serializedAudioFrame(serializedAudioFrame)
{ }

QUORIX_MESSAGE(AudioFrameEvent)

} // namespace client_server_protocol
