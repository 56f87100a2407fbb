// The read step of a client connection over a stream built from the input:
// intact frames mixed with junk, cut into arbitrary pieces. Every intact
// frame must come out once and in order, the kept bytes must stay within
// the limit of bytes without a complete frame, and passing that limit must
// be reported, never outgrown. Under a frame limit (the top bit of the
// first byte) the stream may also end at the first frame announcing more,
// and only there.
#include "ServerErrorEvent.h"
#include "impl/SocketStreamReader.h"
#include "serialization/DataFrame.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdlib>

using client_server_protocol::NetworkMessage;
using client_server_protocol::ServerErrorEvent;
using tcp_connection_impl::SocketStreamReader;

namespace {

// Large enough for any frame built here (255 characters of two UTF-8 bytes
// each), small enough for junk to pass the limit.
constexpr int kMaxDataLength = 1024;
constexpr int kFrameLimit = 256;

void ignoreMessage(QtMsgType, const QMessageLogContext &, const QString &) { }

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(ignoreMessage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    // The piece sizes, then records of (kind, length, bytes): an even kind
    // is a frame carrying the bytes as its text, an odd one junk.
    const size_t pieceCount = size_t(data[0] % 16) + 1;
    size_t at = 1;
    QList<int> pieces;
    for (size_t i = 0; i < pieceCount && at < size; ++i, ++at) {
        pieces.append(int(data[at]) * 37 % 2048 + 1);
    }
    if (pieces.isEmpty()) {
        pieces.append(1);
    }

    QByteArray stream;
    QStringList expected;
    while (at + 2 <= size) {
        const uint8_t kind = data[at];
        const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
        const QByteArray bytes(reinterpret_cast<const char *>(data + at + 2), qsizetype(length));
        at += 2 + length;
        if (kind % 2 == 0) {
            const QString text = QString::fromLatin1(bytes);
            stream += DataFrame(ServerErrorEvent(text).toByteArray()).toByteArray();
            expected.append(text);
        } else {
            // Without an 'X' no signature can begin in junk, so no junk can
            // swallow the frame behind it.
            QByteArray junk = bytes;
            junk.replace('X', 'Y');
            stream += junk;
        }
    }

    QList<qsizetype> dataLengths;
    for (const QString &text : std::as_const(expected)) {
        dataLengths.append(ServerErrorEvent(text).toByteArray().size());
    }

    SocketStreamReader reader(kMaxDataLength);
    const bool isLimited = (data[0] & 0x80) != 0;
    if (isLimited) {
        reader.setFrameLimit(kFrameLimit);
    }
    QStringList decoded;
    bool isOverflowed = false;
    bool isOversized = false;
    qsizetype offset = 0;
    for (int i = 0; offset < stream.size(); ++i) {
        const QByteArray piece = stream.mid(offset, pieces.at(i % pieces.size()));
        offset += piece.size();
        const bool ok = reader.append(piece, [&decoded](std::unique_ptr<NetworkMessage> message) {
            const auto *event = dynamic_cast<const ServerErrorEvent *>(message.get());
            if (!event) {
                std::abort(); // only ServerErrorEvent frames are intact
            }
            decoded.append(event->explanation());
        });
        if (!ok) {
            if (reader.oversizedDataLength() >= 0) {
                // Only a limited reader refuses a header, and only the one of
                // the first frame it has not handed out.
                if (!isLimited || reader.oversizedDataLength() <= kFrameLimit
                    || decoded.size() >= dataLengths.size()
                    || dataLengths.at(decoded.size()) != reader.oversizedDataLength()) {
                    std::abort();
                }
                isOversized = true;
                break;
            }
            if (reader.bytesWithoutFrame() <= reader.maxBytesWithoutFrame()) {
                std::abort();
            }
            isOverflowed = true;
            break;
        }
        if (reader.bufferedBytes() > reader.maxBytesWithoutFrame()
            || reader.bytesWithoutFrame() > reader.maxBytesWithoutFrame()) {
            std::abort();
        }
    }

    if (decoded.size() > expected.size() || decoded != expected.mid(0, decoded.size())) {
        std::abort();
    }
    if (!isOverflowed && !isOversized && decoded != expected) {
        std::abort();
    }
    if (isLimited) {
        for (const QString &text : std::as_const(decoded)) {
            if (ServerErrorEvent(text).toByteArray().size() > kFrameLimit) {
                std::abort();
            }
        }
    }
    return 0;
}
