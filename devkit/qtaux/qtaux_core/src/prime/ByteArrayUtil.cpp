#include "ByteArrayUtil.h"

#include <QDebug>
#include <QRandomGenerator>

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
    QRandomGenerator *generator = QRandomGenerator::system();
    qsizetype i = 0;
    for (; i + 4 <= bytes.size(); i += 4) {
        const quint32 word = generator->generate();
        memcpy(bytes.data() + i, &word, 4);
    }
    for (; i < bytes.size(); ++i) {
        bytes[i] = char(generator->generate() & 0xFF);
    }
    return bytes;
}
