#include "TransmitAudioFrameCommand.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

TransmitAudioFrameCommand::TransmitAudioFrameCommand()
    : NetworkMessage(kType, true)
{ }

TransmitAudioFrameCommand::TransmitAudioFrameCommand(const QByteArray &serializedAudioFrame)
    : NetworkMessage(kType, false)
    , m_serializedAudioFrame(serializedAudioFrame)
{ }

QUORIX_MESSAGE(TransmitAudioFrameCommand)

} // namespace client_server_protocol
