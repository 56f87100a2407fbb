// Feeds arbitrary bytes, in pieces, to a frame reader. Every frame it
// returns must carry data whose checksum matches, one call writes at most
// one log line per kind of damage, and the buffer it keeps must never grow
// beyond what has arrived nor keep a large allocation for a small rest.
#include "serialization/DataFrame.h"

#include <QtGlobal>
#include <cstdlib>

namespace {

int g_messages = 0;

// The reader logs damaged input; the lines are only counted here.
void countMessage(QtMsgType, const QMessageLogContext &, const QString &)
{
    ++g_messages;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(countMessage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    // The first byte chooses the piece size; small maxima exercise the limits.
    const size_t piece = size_t(data[0] % 64) + 1;
    const int maxLength = (data[0] & 0x80) ? 64 : DataFrame::kDefaultMaxDataLength;
    QByteArray buffer;
    size_t arrived = 0;
    for (size_t at = 1; at < size; at += piece) {
        const size_t n = std::min(piece, size - at);
        buffer.append(reinterpret_cast<const char *>(data + at), qsizetype(n));
        arrived += n;
        for (int guard = 0;; ++guard) {
            if (guard > int(size)) {
                std::abort(); // each returned frame consumes bytes
            }
            g_messages = 0;
            const DataFrame frame = DataFrame::readFrom(&buffer, maxLength);
            if (g_messages > 3) {
                std::abort();
            }
            if (frame.isNull()) {
                if (buffer.capacity() > 64 * 1024 && buffer.capacity() / 4 > buffer.size()) {
                    std::abort();
                }
                break;
            }
            const QByteArray wire = frame.toByteArray();
            if (wire.size() != DataFrame::kHeaderSize + frame.data().size()
                || !wire.startsWith(DataFrame::signature())) {
                std::abort();
            }
            // Its wire form reads back as the same frame, consuming all of it.
            QByteArray again = wire;
            const DataFrame reread = DataFrame::readFrom(&again);
            if (reread.isNull() || reread.data() != frame.data() || !again.isEmpty()) {
                std::abort();
            }
        }
        if (size_t(buffer.size()) > arrived) {
            std::abort();
        }
    }
    return 0;
}
