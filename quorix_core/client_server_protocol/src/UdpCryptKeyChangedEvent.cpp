#include "UdpCryptKeyChangedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UdpCryptKeyChangedEvent::UdpCryptKeyChangedEvent()
    : NetworkMessage(kType, true)
{ }

UdpCryptKeyChangedEvent::UdpCryptKeyChangedEvent(const QByteArray &udpCryptKey)
    : NetworkMessage(kType, false)
    , m_udpCryptKey(udpCryptKey)
{ }

QUORIX_MESSAGE(UdpCryptKeyChangedEvent)

} // namespace client_server_protocol
