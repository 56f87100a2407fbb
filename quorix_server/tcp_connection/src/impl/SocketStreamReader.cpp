#include "impl/SocketStreamReader.h"

#include <QDebug>

namespace tcp_connection_impl {

using client_server_protocol::NetworkMessage;

SocketStreamReader::SocketStreamReader(int maxDataLength)
    : m_maxDataLength(maxDataLength)
    , m_maxBytesWithoutFrame(qint64(DataFrame::kHeaderSize) + maxDataLength)
{ }

bool SocketStreamReader::append(const QByteArray &bytes, const MessageSink &sink)
{
    m_buffer.append(bytes);
    m_bytesWithoutFrame += bytes.size();
    for (;;) {
        const DataFrame frame = DataFrame::readFrom(&m_buffer, m_maxDataLength);
        if (frame.isNull()) {
            break;
        }
        // Whatever is left in the buffer arrived after this frame.
        m_bytesWithoutFrame = m_buffer.size();
        std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(frame.data()));
        if (!message) {
            qCritical() << "Cannot create NetworkMessage from DataFrame.";
            continue;
        }
        sink(std::move(message));
    }
    return m_bytesWithoutFrame <= m_maxBytesWithoutFrame;
}

void SocketStreamReader::clear()
{
    m_buffer.clear();
    m_bytesWithoutFrame = 0;
}

} // namespace tcp_connection_impl
