/*
 * Turns stream bytes into messages: append buffers them, cuts frame after frame and passes each
 * decoded message to the sink, while a byte count that restarts at each complete frame bounds what
 * a peer may send without finishing one.
 */
#include "impl/SocketStreamReader.h"

#include <QDebug>
#include <QtEndian>

namespace tcp_connection_impl {

using client_server_protocol::NetworkMessage;

SocketStreamReader::SocketStreamReader(int maxDataLength)
    : m_maxDataLength(maxDataLength)
    , m_maxBytesWithoutFrame(qint64(DataFrame::kHeaderSize) + maxDataLength)
{ }

bool SocketStreamReader::append(const QByteArray &bytes, const MessageSink &sink)
{
    m_buffer.append(bytes);
    // Counts arrivals, not buffer size, so garbage the cutter drops still uses up the allowance.
    m_bytesWithoutFrame += bytes.size();
    for (;;) {
        // Checked before every cut, so a limit the sink sets or clears applies from the next frame
        // on.
        if (hasFrameLimit() && !isFirstHeaderWithinLimit()) {
            return false;
        }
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
    // Judged only after cutting, so one large read holding many complete frames passes.
    return m_bytesWithoutFrame <= m_maxBytesWithoutFrame;
}

void SocketStreamReader::setFrameLimit(int maxDataLength)
{
    m_frameLimit = maxDataLength;
    // With a maximum of 500, a limit of 1000 still allows only 500 bytes plus the header.
    m_maxBytesWithoutFrame = qint64(DataFrame::kHeaderSize) + qMin(maxDataLength, m_maxDataLength);
}

void SocketStreamReader::clearFrameLimit()
{
    m_frameLimit = -1;
    m_maxBytesWithoutFrame = qint64(DataFrame::kHeaderSize) + m_maxDataLength;
}

bool SocketStreamReader::isFirstHeaderWithinLimit()
{
    // Looked for where the frame cutter will look: past any garbage.
    const qsizetype index = m_buffer.indexOf(DataFrame::signature());
    // Too little to judge yet; the next append looks again.
    if (index < 0 || m_buffer.size() - index < DataFrame::kHeaderSize) {
        return true;
    }
    const qint32 dataLength = qFromLittleEndian<qint32>(m_buffer.constData() + index + 8);
    if (dataLength <= m_frameLimit) {
        // Negative lengths are the cutter's to drop.
        return true;
    }
    m_oversizedDataLength = dataLength;
    return false;
}

void SocketStreamReader::clear()
{
    // The frame limit stays in force.
    m_buffer.clear();
    m_bytesWithoutFrame = 0;
}

} // namespace tcp_connection_impl
