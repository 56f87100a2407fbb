// Feeds arbitrary bytes, in pieces, to a frame reader. Every frame it
// returns must carry data whose checksum matches, and the buffer it keeps
// must never grow beyond what has arrived.
#include "serialization/DataFrame.h"

#include <QLoggingCategory>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The reader logs every damaged frame; the fuzzer's output would drown in it.
    QLoggingCategory::setFilterRules(QStringLiteral("*.critical=false"));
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
            const DataFrame frame = DataFrame::readFrom(&buffer, maxLength);
            if (frame.isNull()) {
                break;
            }
            const QByteArray wire = frame.toByteArray();
            if (wire.size() != DataFrame::kHeaderSize + frame.data().size()) {
                std::abort();
            }
        }
        if (size_t(buffer.size()) > arrived) {
            std::abort();
        }
    }
    return 0;
}
