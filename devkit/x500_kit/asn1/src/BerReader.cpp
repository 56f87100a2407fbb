/*
 * Splits a byte range into BER elements without copying their content. Both entry points parse the
 * tag and length with readHeader(): readElement() walks a range, moving m_offset past each
 * element, and treats missing bytes as failure, while frameElement() tells whether a buffer that
 * may still grow starts with a whole element.
 */
#include "BerReader.h"

#include <algorithm>

namespace {

struct Header
{
    BerElement::TagClass tagClass = BerElement::Universal;
    bool constructed = false;
    quint32 tagNumber = 0;
    // Tag and length octets together, so the content begins this far from the element's first
    // byte.
    qint64 headerSize = 0;
    qint64 contentSize = 0;
};

// Incomplete when more bytes could still make a valid header.
BerReader::Framing readHeader(const char *data, qint64 size, Header *header)
{
    using Framing = BerReader::Framing;
    if (size < 1) {
        return Framing::Incomplete;
    }
    // A first byte of a3 gives class 2 (ContextSpecific), constructed, tag number 3.
    const quint8 first = static_cast<quint8>(data[0]);
    header->tagClass = static_cast<BerElement::TagClass>(first >> 6);
    header->constructed = (first & 0x20) != 0;
    qint64 pos = 1;
    if ((first & 0x1f) != 0x1f) {
        header->tagNumber = first & 0x1f;
    } else {
        // Five set low bits mean that the number follows in septets, with the high bit set on all
        // but the last: 81 01 gives (1 << 7) | 1 = 129.
        quint32 number = 0;
        for (int i = 0;; ++i) {
            if (pos >= size) {
                return Framing::Incomplete;
            }
            const quint8 b = static_cast<quint8>(data[pos++]);
            if (i == 0 && b == 0x80) {
                return Framing::Invalid; // leading zero septet
            }
            if (i >= 4) {
                return Framing::Invalid; // beyond 28 bits
            }
            number = (number << 7) | (b & 0x7f);
            if ((b & 0x80) == 0) {
                break;
            }
        }
        header->tagNumber = number;
    }
    if (pos >= size) {
        return Framing::Incomplete;
    }
    const quint8 lengthByte = static_cast<quint8>(data[pos++]);
    if ((lengthByte & 0x80) == 0) {
        header->contentSize = lengthByte;
    } else {
        const int count = lengthByte & 0x7f;
        if (count == 0 || count > 4) {
            return Framing::Invalid; // indefinite, reserved or absurdly long
        }
        // Length bytes 82 01 00 announce two octets, giving (1 << 8) | 0 = 256. Four octets at
        // most keep the value far below the qint64 limit, so adding the header size can't
        // overflow.
        qint64 length = 0;
        for (int i = 0; i < count; ++i) {
            if (pos >= size) {
                return Framing::Incomplete;
            }
            length = (length << 8) | static_cast<quint8>(data[pos++]);
        }
        header->contentSize = length;
    }
    header->headerSize = pos;
    return Framing::Complete;
}

} // namespace

BerReader::BerReader(const QByteArray &data)
    : BerReader(data, 0, data.size())
{ }

// Bounds outside the data are clamped, not rejected. The clamp of m_end reads m_offset, so
// m_offset must be declared before it in the class.
BerReader::BerReader(const QByteArray &data, qsizetype begin, qsizetype end)
    : m_data(data)
    , m_offset(std::clamp<qint64>(begin, 0, data.size()))
    , m_end(std::clamp<qint64>(end, m_offset, data.size()))
{ }

bool BerReader::readElement(BerElement *out)
{
    Header header;
    const qint64 remaining = m_end - m_offset;
    if (readHeader(m_data.constData() + m_offset, remaining, &header) != Framing::Complete) {
        return false;
    }
    // With 10 bytes left and a 2-byte header, a content size of 9 fails, as only 8 remain. On
    // failure neither m_offset nor the output changes.
    if (header.contentSize > remaining - header.headerSize) {
        return false;
    }
    *out = BerElement(header.tagClass, header.constructed, header.tagNumber, m_data,
                      m_offset + header.headerSize, header.contentSize);
    m_offset += header.headerSize + header.contentSize;
    return true;
}

BerReader::Framing BerReader::frameElement(QByteArrayView data, qint64 maxSize, qint64 *elementSize)
{
    Header header;
    const Framing framing = readHeader(data.constData(), data.size(), &header);
    if (framing != Framing::Complete) {
        return framing;
    }
    const qint64 total = header.headerSize + header.contentSize;
    // Checked before completeness, so an oversized element is refused as soon as its header is in:
    // with maxSize 1000, a header announcing 5000 bytes is Invalid, not Incomplete.
    if (total > maxSize) {
        return Framing::Invalid;
    }
    if (total > data.size()) {
        return Framing::Incomplete;
    }
    *elementSize = total;
    return Framing::Complete;
}
