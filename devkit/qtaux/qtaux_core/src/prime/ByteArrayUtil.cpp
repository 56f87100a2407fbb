#include "ByteArrayUtil.h"

#include <QDebug>
#include <QRandomGenerator>

#include <cerrno>
#include <sys/random.h>

bool ByteArrayUtil::fromHex(const QByteArray &hexEncoded, QByteArray *out)
{
    if (hexEncoded.size() % 2 != 0) {
        qCritical() << "Wrong hexEncoded arg:" << hexEncoded;
        return false;
    }
    QByteArray bytes(hexEncoded.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        bool ok = false;
        const ushort value = hexEncoded.mid(2 * i, 2).toUShort(&ok, 16);
        if (!ok) {
            qCritical() << "Wrong hexEncoded arg:" << hexEncoded;
            return false;
        }
        bytes[i] = char(value & 0xFF);
    }
    *out = bytes;
    return true;
}

QByteArray ByteArrayUtil::random(int count)
{
    if (count <= 0) {
        return QByteArray();
    }
    QByteArray bytes(count, Qt::Uninitialized);
    // One call to the kernel's generator for the whole buffer: Qt's system
    // generator takes the processor's instruction word by word, which costs
    // close to a microsecond a word on some machines, a dozen of them for
    // every login's ids.
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + filled, size_t(bytes.size() - filled), 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        filled += got;
    }
    if (filled == bytes.size()) {
        return bytes;
    }
    // A kernel without the call: Qt's system generator serves the rest.
    QRandomGenerator *generator = QRandomGenerator::system();
    for (qsizetype i = filled; i < bytes.size(); ++i) {
        bytes[i] = char(generator->generate() & 0xFF);
    }
    return bytes;
}
