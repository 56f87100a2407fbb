/*
 * Walks an argument list from front to back, with the typed reads all going through one template
 * that calls the matching ArgList getter at the current index. The index and the error text are
 * the whole state: success moves the index on, failure sets the text and freezes both.
 */
#include "ArgReader.h"

ArgReader::ArgReader(const ArgList &args)
    : m_args(&args)
{ }

// m_args points into this very object, which is why a reader cannot be copied.
ArgReader::ArgReader(const QByteArray &bytes)
    : m_args(&m_ownedArgs)
{
    if (!ArgList::fromByteArray(bytes, &m_ownedArgs)) {
        m_errorText = QStringLiteral("Cannot create ArgList from QByteArray");
    }
}

// Turns false after a failed read too, so a loop on it ends even though items remain.
bool ArgReader::hasNext() const
{
    return m_nextIndex >= 0 && m_nextIndex < m_args->count() && !hasError();
}

template<typename T, typename Getter>
T ArgReader::read(Getter getter, const char *typeName, T defaultValue)
{
    if (hasError()) {
        return defaultValue;
    }
    T value = defaultValue;
    if ((m_args->*getter)(m_nextIndex, &value)) {
        ++m_nextIndex;
        return value;
    }
    // The index stays on the item that failed, so a bad second item reads as "by index 1".
    m_errorText = QStringLiteral("Cannot read ") + QLatin1String(typeName)
        + QStringLiteral(" by index ") + QString::number(m_nextIndex);
    return defaultValue;
}

bool ArgReader::readBool()
{
    // A stored false and a failed read look alike here; only hasError tells them apart.
    return read<bool>(&ArgList::getBool, "bool", false);
}
qint8 ArgReader::readInt8()
{
    return read<qint8>(&ArgList::getInt8, "qint8", 0);
}
qint16 ArgReader::readInt16()
{
    return read<qint16>(&ArgList::getInt16, "qint16", 0);
}
quint16 ArgReader::readUInt16()
{
    return read<quint16>(&ArgList::getUInt16, "quint16", 0);
}
qint32 ArgReader::readInt32()
{
    return read<qint32>(&ArgList::getInt32, "qint32", 0);
}
quint32 ArgReader::readUInt32()
{
    return read<quint32>(&ArgList::getUInt32, "quint32", 0);
}
qint64 ArgReader::readInt64()
{
    return read<qint64>(&ArgList::getInt64, "qint64", 0);
}

QVector<qint16> ArgReader::readInt16Vector()
{
    return read<QVector<qint16>>(&ArgList::getInt16Vector, "QVector<qint16>", {});
}

QVector<qint64> ArgReader::readInt64Vector()
{
    return read<QVector<qint64>>(&ArgList::getInt64Vector, "QVector<qint64>", {});
}

QByteArray ArgReader::readByteArray()
{
    return read<QByteArray>(&ArgList::getByteArray, "QByteArray", {});
}

QString ArgReader::readString()
{
    return read<QString>(&ArgList::getString, "QString", {});
}

QSize ArgReader::readSize()
{
    // The default is an invalid size, distinct from a stored 0 by 0.
    return read<QSize>(&ArgList::getSize, "QSize", QSize(-1, -1));
}

QString ArgReader::toString() const
{
    return toString(ArgList::Hiding::SecretIndexes);
}

QString ArgReader::toString(ArgList::Hiding hiding) const
{
    QString text = QStringLiteral("ArgReader[m_args=");
    // The hiding mode covers the items only; the error text below is added as it is.
    text += m_args->toString({}, hiding);
    // When the reader parsed its own bytes, the owned list is the list being
    // read: it is marked, not printed a second time.
    text += m_args == &m_ownedArgs ? QStringLiteral("(owned)") : QStringLiteral("nullptr");
    text += QStringLiteral(", m_nextIndex=") + QString::number(m_nextIndex);
    text += QStringLiteral(", m_errorText=") + m_errorText;
    text += QLatin1Char(']');
    return text;
}
