/*
 * Interprets the content of one BER element on demand. An element is a window into a byte array
 * that it may share with its parent and siblings; children() runs a BerReader over that window and
 * yields elements pointing into the same array. The integer and boolean conversions leave the
 * output untouched when they return false.
 */
#include "BerElement.h"

#include "BerReader.h"

BerElement::BerElement(TagClass tagClass, bool constructed, quint32 tagNumber,
                       const QByteArray &content)
    : BerElement(tagClass, constructed, tagNumber, content, 0, content.size())
{ }

BerElement::BerElement(TagClass tagClass, bool constructed, quint32 tagNumber,
                       const QByteArray &bytes, qsizetype offset, qsizetype size)
    : m_isNull(false)
    , m_tagClass(tagClass)
    , m_constructed(constructed)
    , m_tagNumber(tagNumber)
    , m_bytes(bytes)
    , m_offset(offset)
    , m_size(size)
{ }

bool BerElement::is(TagClass tagClass, bool constructed, quint32 tagNumber) const
{
    return !m_isNull && m_tagClass == tagClass && m_constructed == constructed
        && m_tagNumber == tagNumber;
}

bool BerElement::children(QList<BerElement> *out) const
{
    out->clear();
    if (m_isNull || !m_constructed) {
        return false;
    }
    BerReader reader(m_bytes, m_offset, m_offset + m_size);
    while (!reader.atEnd()) {
        BerElement child;
        // One bad child empties the list, so a partial result can't pass for a whole one. A
        // constructed element with no content succeeds with no children.
        if (!reader.readElement(&child)) {
            out->clear();
            return false;
        }
        out->append(child);
    }
    return true;
}

bool BerElement::toInteger(qint64 *value) const
{
    const QByteArrayView content = contentView();
    if (m_isNull || m_constructed || content.isEmpty() || content.size() > 8) {
        return false;
    }
    // Sign-extend from the first octet, then shift in the rest unsigned so
    // that no signed overflow can happen.
    quint64 bits = (static_cast<quint8>(content.at(0)) & 0x80) ? ~quint64(0) : 0;
    // Content ff 7f starts from all ones and ends as ...ffff7f, which is -129; content 00 80
    // starts from zero and gives 128.
    for (char c : content) {
        bits = (bits << 8) | static_cast<quint8>(c);
    }
    *value = static_cast<qint64>(bits);
    return true;
}

bool BerElement::toBoolean(bool *value) const
{
    // Exactly one octet is required; any non-zero value of it counts as true.
    if (m_isNull || m_constructed || m_size != 1) {
        return false;
    }
    *value = contentView().at(0) != 0;
    return true;
}
