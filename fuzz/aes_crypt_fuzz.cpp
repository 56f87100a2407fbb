// Decrypts arbitrary bytes, as the media relay does with every datagram. The
// result must have exactly the input's length less the IV (or be null for
// less than an IV), counter mode must undo itself under the same IV, and
// encrypting the input must decrypt back to it.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdlib>

#include "AesCrypt.h"

namespace {

// The key is taken from the input when it is long enough, so the fuzzer
// explores keys as well; otherwise a fixed one.
QByteArray keyOf(const QByteArray &bytes)
{
    if (bytes.size() >= 48)
        return bytes.right(32);
    return QByteArray(32, '\x5a');
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Refusals of short inputs are expected and would flood the output.
    qSetMessagePattern(QString());
    qputenv("QT_LOGGING_RULES", "*.critical=false");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static AesCrypt crypt;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray key = keyOf(bytes);

    const QByteArray plain = crypt.decrypt(bytes, key);
    if (bytes.size() < 16) {
        if (!plain.isNull())
            std::abort();
    } else {
        if (plain.isNull() || plain.size() != bytes.size() - 16)
            std::abort();
        // Applying the same key stream again gives the ciphertext back.
        if (crypt.decrypt(bytes.left(16) + plain, key) != bytes.mid(16))
            std::abort();
    }

    if (!bytes.isEmpty()) {
        const QByteArray encrypted = crypt.encrypt(bytes, key);
        if (encrypted.size() != bytes.size() + 16)
            std::abort();
        if (crypt.decrypt(encrypted, key) != bytes)
            std::abort();
    }
    return 0;
}
