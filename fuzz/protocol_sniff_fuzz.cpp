// Feeds arbitrary first bytes to the protocol verdict of accepted sockets.
// The verdict must follow the method-name rule, and the few bytes the
// receiver peeks at must decide as the whole stream would.
#include "TcpSocketReceiver.h"

#include <QByteArray>
#include <QByteArrayList>
#include <cstdlib>

namespace {

constexpr qsizetype kPeekedBytes = 8;

bool beginsWithMethodName(const QByteArray &bytes)
{
    static const QByteArrayList kNames
        = {"GET", "HEAD", "POST", "PUT", "DELETE", "CONNECT", "OPTIONS", "TRACE", "PATCH"};
    for (const QByteArray &name : kNames) {
        if (bytes.size() >= name.size() && bytes.left(name.size()) == name) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray stream(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool verdict = TcpSocketReceiver::isHttp(stream.left(kPeekedBytes));
    if (verdict != beginsWithMethodName(stream)) {
        std::abort();
    }
    if (verdict != TcpSocketReceiver::isHttp(stream)) {
        std::abort();
    }
    return 0;
}
