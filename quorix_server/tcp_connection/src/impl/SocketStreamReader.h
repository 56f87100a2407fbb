#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

#include "NetworkMessage.h"
#include "serialization/DataFrame.h"

namespace tcp_connection_impl {

// The read step of a client stream: bytes in, decoded messages out, in the
// order their frames were cut. A peer may hold at most one largest frame's
// worth of bytes without completing a frame; past that it can never be
// served and would only keep the buffer (and the cutting work) growing.
class SocketStreamReader
{
public:
    using MessageSink
        = std::function<void(std::unique_ptr<client_server_protocol::NetworkMessage> message)>;

    explicit SocketStreamReader(int maxDataLength = DataFrame::kDefaultMaxDataLength);

    // Appends the bytes and hands every message of the complete frames to
    // the sink. Data that does not decode is logged and dropped. False when
    // more bytes than maxBytesWithoutFrame have arrived since the last
    // complete frame; the stream is then beyond repair.
    bool append(const QByteArray &bytes, const MessageSink &sink);
    void clear();

    qsizetype bufferedBytes() const { return m_buffer.size(); }
    qint64 bytesWithoutFrame() const { return m_bytesWithoutFrame; }
    qint64 maxBytesWithoutFrame() const { return m_maxBytesWithoutFrame; }

private:
    int m_maxDataLength;
    qint64 m_maxBytesWithoutFrame;
    QByteArray m_buffer;
    // Bytes taken in since the end of the last complete frame, the dropped
    // ones included.
    qint64 m_bytesWithoutFrame = 0;
};

} // namespace tcp_connection_impl
