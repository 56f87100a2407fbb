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
    // complete frame, or when a header announces more than the frame limit;
    // the stream is then beyond repair.
    bool append(const QByteArray &bytes, const MessageSink &sink);
    void clear();

    // A header that announces more data bytes than this ends the stream
    // (append returns false, with oversizedDataLength set), instead of being
    // skipped as an impossible length: a peer not yet trusted with large
    // frames gets no second try. The limit also takes the place of the
    // largest frame in maxBytesWithoutFrame.
    void setFrameLimit(int maxDataLength);
    void clearFrameLimit();
    bool hasFrameLimit() const { return m_frameLimit >= 0; }
    // The length of the header that passed the frame limit, or -1.
    qint64 oversizedDataLength() const { return m_oversizedDataLength; }

    qsizetype bufferedBytes() const { return m_buffer.size(); }
    qint64 bytesWithoutFrame() const { return m_bytesWithoutFrame; }
    qint64 maxBytesWithoutFrame() const { return m_maxBytesWithoutFrame; }

private:
    // False when the first header of the buffer announces more than the
    // frame limit.
    bool isFirstHeaderWithinLimit();

    int m_maxDataLength;
    qint64 m_maxBytesWithoutFrame;
    int m_frameLimit = -1;
    qint64 m_oversizedDataLength = -1;
    QByteArray m_buffer;
    // Bytes taken in since the end of the last complete frame, the dropped
    // ones included.
    qint64 m_bytesWithoutFrame = 0;
};

} // namespace tcp_connection_impl
