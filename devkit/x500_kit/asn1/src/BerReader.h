#pragma once

#include "BerElement.h"

#include <QByteArray>
#include <QByteArrayView>

// Reads consecutive BER elements from a byte array. Only definite lengths
// are accepted; the directory protocol forbids the indefinite form.
class BerReader
{
public:
    enum class Framing { Complete, Incomplete, Invalid };

    explicit BerReader(const QByteArray &data);
    // Reads the bytes from begin up to end of data only.
    BerReader(const QByteArray &data, qsizetype begin, qsizetype end);

    bool atEnd() const { return m_offset >= m_end; }
    // False (and nothing consumed) when the next element is truncated or
    // malformed.
    bool readElement(BerElement *out);

    // Whether data starts with a whole element, and how many bytes it takes;
    // used to cut messages out of a stream. An element declared longer than
    // maxSize is invalid, so a peer cannot make the reader buffer without end.
    static Framing frameElement(QByteArrayView data, qint64 maxSize, qint64 *elementSize);

private:
    QByteArray m_data;
    qint64 m_offset = 0;
    qint64 m_end = 0;
};
