/*
 * Forwards calls and signals to an implementation object owned as a child, so destroying the
 * calculator also destroys that object, whose destructor asks a running task to stop.
 */
#include "file_hash_calculator/FileHashCalculator.h"

#include "file_hash_calculator/impl/FileHashCalculatorImpl.h"

using qtaux_core_file_hash_calculator_impl::FileHashCalculatorImpl;

FileHashCalculator::FileHashCalculator(QCryptographicHash::Algorithm algorithm,
                                       const QString &filePath, qlonglong startPos,
                                       qlonglong endPos, QObject *parent)
    : QObject(parent)
    , m_impl(new FileHashCalculatorImpl(algorithm, filePath, startPos, endPos, this))
{
    connect(m_impl, &FileHashCalculatorImpl::progress, this, &FileHashCalculator::progress);
    connect(m_impl, &FileHashCalculatorImpl::finished, this, &FileHashCalculator::finished);
}

void FileHashCalculator::start()
{
    m_impl->start();
}

// Also NoError before the first start() and during a run, so it means success only after
// finished().
FileHashCalculatorError FileHashCalculator::error() const
{
    return m_impl->error();
}

QByteArray FileHashCalculator::result() const
{
    return m_impl->result();
}
