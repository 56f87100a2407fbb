#include "FileUtil.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

namespace {
constexpr qint64 kReadPieceSize = 16384;
}

bool FileUtil::readAll(const QString &path, QByteArray *out)
{
    QFile file(path);
    if (!file.exists()) {
        qCritical() << "File does not exist:" << path << ".";
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical() << "Cannot open file:" << path << ".";
        return false;
    }
    QByteArray bytes;
    const qint64 size = file.size();
    if (size > 0) {
        bytes.reserve(size);
    }
    char piece[kReadPieceSize];
    for (;;) {
        const qint64 n = file.read(piece, kReadPieceSize);
        if (n < 0) {
            qCritical() << "file.read(..) failed;";
            return false;
        }
        if (n == 0) {
            break;
        }
        bytes.append(piece, n);
    }
    *out = bytes;
    return true;
}

bool FileUtil::writeAll(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCritical() << "Cannot write file:" << path << ".";
        return false;
    }
    const char *p = data.constData();
    qint64 remaining = data.size();
    while (remaining > 0) {
        const qint64 n = file.write(p, remaining);
        if (n < 0) {
            qCritical() << "Cannot write file:" << path << ".";
            file.cancelWriting();
            return false;
        }
        p += n;
        remaining -= n;
    }
    if (!file.commit()) {
        qCritical() << "Cannot write file:" << path << ".";
        return false;
    }
    return true;
}
