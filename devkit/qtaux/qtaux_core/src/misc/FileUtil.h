#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reads and writes with a critical log line on failure.
class FileUtil
{
public:
    static bool readAll(const QString &path, QByteArray *out);
    // Writes through a temporary file in the same directory and renames it
    // over the target, so that the target is never missing or half-written.
    static bool writeAll(const QString &path, const QByteArray &data);
};
