#pragma once

#include "BerElement.h"

#include <QByteArray>

// Reads consecutive BER elements from a byte array. Only definite lengths
// are accepted; the directory protocol forbids the indefinite form.
class BerReader
{
public:
    enum class Framing { Complete, Incomplete, Invalid };

    explicit BerReader(const QByteArray &data);

    bool atEnd() const { return m_offset >= m_data.size(); }
    // False (and nothing consumed) when the next element is truncated or
    // malformed.
    bool readElement(BerElement *out);

    // Whether data starts with a whole element, and how many bytes it takes;
    // used to cut messages out of a stream. An element declared longer than
    // maxSize is invalid, so a peer cannot make the reader buffer without end.
    static Framing frameElement(const QByteArray &data, qint64 maxSize, qint64 *elementSize);

private:
    QByteArray m_data;
    qint64 m_offset = 0;
};
