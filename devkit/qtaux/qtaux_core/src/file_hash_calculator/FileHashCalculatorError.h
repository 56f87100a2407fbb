/*
 * Wraps the result code of a run in a small comparable value that converts to an integer and a
 * name.
 */
#pragma once

#include <QString>

// Outcome of one file hash calculation.
class FileHashCalculatorError
{
public:
    enum Value : int {
        NoError = 0,
        NoSuchFileError = 1,
        FileReadError = 2,
        FileModifiedDuringProcessingError = 3,
        FileDeletedDuringProcessingError = 4,
        RangeIsOutOfBoundsError = 5,
        InterruptedError = 6,
        // inTable() takes this as the upper bound, so it has to stay last and the values
        // contiguous.
        UnspecifiedError = 7,
    };

    FileHashCalculatorError();
    FileHashCalculatorError(Value value);

    static FileHashCalculatorError fromInt(int value);

    int value() const { return m_value; }
    QString name() const;

    bool operator==(const FileHashCalculatorError &other) const = default;

private:
    int m_value;
};
