#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// One decoded BER element: its identifier and its content octets. A
// constructed element's content is itself a run of elements.
//
// An element read from a larger message shares that message's bytes: its
// children are only positions in them, so reading nested elements copies
// nothing until a content is taken out.
class BerElement
{
    friend class BerReader;

public:
    enum TagClass : quint8 { Universal = 0, Application = 1, ContextSpecific = 2, Private = 3 };

    BerElement() = default;
    BerElement(TagClass tagClass, bool constructed, quint32 tagNumber, const QByteArray &content);

    bool isNull() const { return m_isNull; }
    TagClass tagClass() const { return m_tagClass; }
    bool isConstructed() const { return m_constructed; }
    quint32 tagNumber() const { return m_tagNumber; }
    // A copy of the content octets.
    QByteArray content() const { return contentView().toByteArray(); }
    // The content octets, valid as long as this element or another holder
    // of its bytes lives.
    QByteArrayView contentView() const
    {
        return QByteArrayView(m_bytes.constData() + m_offset, m_size);
    }
    qsizetype contentSize() const { return m_size; }

    bool is(TagClass tagClass, bool constructed, quint32 tagNumber) const;

    // False when the content is not a run of whole elements (or the element
    // is primitive).
    bool children(QList<BerElement> *out) const;
    // Two's complement, at most 8 content octets.
    bool toInteger(qint64 *value) const;
    bool toBoolean(bool *value) const;

private:
    BerElement(TagClass tagClass, bool constructed, quint32 tagNumber, const QByteArray &bytes,
               qsizetype offset, qsizetype size);

    bool m_isNull = true;
    TagClass m_tagClass = Universal;
    bool m_constructed = false;
    quint32 m_tagNumber = 0;
    // The content is m_size bytes at m_offset in m_bytes.
    QByteArray m_bytes;
    qsizetype m_offset = 0;
    qsizetype m_size = 0;
};
