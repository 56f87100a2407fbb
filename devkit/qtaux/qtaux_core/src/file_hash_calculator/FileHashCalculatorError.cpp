/*
 * Checks integers against the range of known outcomes before turning them into an outcome or a
 * name.
 */
#include "file_hash_calculator/FileHashCalculatorError.h"

#include <QDebug>

namespace {

// Indexed by the enum value, so the order and number of names must match Value; a new value needs
// its name at the same position.
const char *const kNames[] = {"NoError",
                              "NoSuchFileError",
                              "FileReadError",
                              "FileModifiedDuringProcessingError",
                              "FileDeletedDuringProcessingError",
                              "RangeIsOutOfBoundsError",
                              "InterruptedError",
                              "UnspecifiedError"};

bool inTable(int value)
{
    return value >= FileHashCalculatorError::NoError
        && value <= FileHashCalculatorError::UnspecifiedError;
}

} // namespace

FileHashCalculatorError::FileHashCalculatorError()
    : m_value(NoError)
{ }

FileHashCalculatorError::FileHashCalculatorError(Value value)
    : m_value(value)
{ }

FileHashCalculatorError FileHashCalculatorError::fromInt(int value)
{
    if (inTable(value))
        return FileHashCalculatorError(static_cast<Value>(value));
    // 8, for example, lies past the last value and becomes UnspecifiedError, so the caller still
    // gets an outcome that has a name.
    qCritical() << "Unexpected intValue:" << value;
    return FileHashCalculatorError(UnspecifiedError);
}

QString FileHashCalculatorError::name() const
{
    if (inTable(m_value))
        return QString::fromLatin1(kNames[m_value]);
    qCritical() << "Unexpected m_value:" << m_value;
    return QString::number(m_value);
}
