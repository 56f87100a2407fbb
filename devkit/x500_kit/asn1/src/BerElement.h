#pragma once

#include <QByteArray>
#include <QList>

// One decoded BER element: its identifier and its content octets. A
// constructed element's content is itself a run of elements.
class BerElement
{
public:
    enum TagClass : quint8 { Universal = 0, Application = 1, ContextSpecific = 2, Private = 3 };

    BerElement() = default;
    BerElement(TagClass tagClass, bool constructed, quint32 tagNumber, const QByteArray &content);

    bool isNull() const { return m_isNull; }
    TagClass tagClass() const { return m_tagClass; }
    bool isConstructed() const { return m_constructed; }
    quint32 tagNumber() const { return m_tagNumber; }
    const QByteArray &content() const { return m_content; }

    bool is(TagClass tagClass, bool constructed, quint32 tagNumber) const;

    // False when the content is not a run of whole elements (or the element
    // is primitive).
    bool children(QList<BerElement> *out) const;
    // Two's complement, at most 8 content octets.
    bool toInteger(qint64 *value) const;
    bool toBoolean(bool *value) const;

private:
    bool m_isNull = true;
    TagClass m_tagClass = Universal;
    bool m_constructed = false;
    quint32 m_tagNumber = 0;
    QByteArray m_content;
};
