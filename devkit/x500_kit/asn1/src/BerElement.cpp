#include "BerElement.h"

#include "BerReader.h"

BerElement::BerElement(TagClass tagClass, bool constructed, quint32 tagNumber,
                       const QByteArray &content)
    : m_isNull(false)
    , m_tagClass(tagClass)
    , m_constructed(constructed)
    , m_tagNumber(tagNumber)
    , m_content(content)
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
    BerReader reader(m_content);
    while (!reader.atEnd()) {
        BerElement child;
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
    if (m_isNull || m_constructed || m_content.isEmpty() || m_content.size() > 8) {
        return false;
    }
    // Sign-extend from the first octet, then shift in the rest unsigned so
    // that no signed overflow can happen.
    quint64 bits = (static_cast<quint8>(m_content.at(0)) & 0x80) ? ~quint64(0) : 0;
    for (char c : m_content) {
        bits = (bits << 8) | static_cast<quint8>(c);
    }
    *value = static_cast<qint64>(bits);
    return true;
}

bool BerElement::toBoolean(bool *value) const
{
    if (m_isNull || m_constructed || m_content.size() != 1) {
        return false;
    }
    *value = m_content.at(0) != 0;
    return true;
}
