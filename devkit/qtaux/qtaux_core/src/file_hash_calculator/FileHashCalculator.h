#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QObject>

#include "file_hash_calculator/FileHashCalculatorError.h"

namespace qtaux_core_file_hash_calculator_impl {
class FileHashCalculatorImpl;
}

// Hashes a file, or the byte range [startPos, endPos) of it, on a shared
// worker thread without blocking the owner. Connect the signals, start(),
// wait for finished(), then read error() and, on NoError, result(). A file
// that changes or disappears meanwhile fails the run. Destroying the
// calculator stops its run.
class FileHashCalculator : public QObject
{
    Q_OBJECT
public:
    // endPos -1 means the end of the file.
    FileHashCalculator(QCryptographicHash::Algorithm algorithm, const QString &filePath,
                       qlonglong startPos, qlonglong endPos, QObject *parent = nullptr);

    void start();
    FileHashCalculatorError error() const;
    // The raw digest of the last successful run.
    QByteArray result() const;

signals:
    // At most every 500 ms while running, and once at the end.
    void progress(qlonglong bytesProcessed, qlonglong bytesTotal);
    void finished();

private:
    qtaux_core_file_hash_calculator_impl::FileHashCalculatorImpl *m_impl;
};
