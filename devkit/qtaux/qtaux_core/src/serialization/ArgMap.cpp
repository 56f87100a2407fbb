#include "ArgMap.h"

namespace {

template<typename T, typename Getter>
T readValue(const QMap<qint16, ArgList> &values, qint16 key, const T &defaultValue, Getter getter)
{
    const auto it = values.constFind(key);
    if (it == values.constEnd()) {
        return defaultValue;
    }
    T value;
    if (!(it.value().*getter)(0, &value)) {
        return defaultValue;
    }
    return value;
}

} // namespace

bool ArgMap::fromByteArray(const QByteArray &blob, ArgMap *out)
{
    ArgList pairs;
    if (!ArgList::fromByteArray(blob, &pairs) || pairs.count() % 2 != 0) {
        return false;
    }
    QMap<qint16, ArgList> values;
    for (qint64 i = 0; i < pairs.count(); i += 2) {
        qint16 key;
        QByteArray valueBytes;
        ArgList value;
        if (!pairs.getInt16(i, &key) || !pairs.getByteArray(i + 1, &valueBytes)
            || !ArgList::fromByteArray(valueBytes, &value) || value.count() != 1) {
            return false;
        }
        values.insert(key, value);
    }
    out->m_values = std::move(values);
    return true;
}

QByteArray ArgMap::toByteArray() const
{
    ArgList pairs;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it) {
        pairs.addInt16(it.key());
        pairs.addByteArray(it.value().toByteArray());
    }
    return pairs.toByteArray();
}

bool ArgMap::value(qint16 key, bool defaultValue) const
{
    return readValue(m_values, key, defaultValue, &ArgList::getBool);
}

qint8 ArgMap::value(qint16 key, qint8 defaultValue) const
{
    return readValue(m_values, key, defaultValue, &ArgList::getInt8);
}

qint32 ArgMap::value(qint16 key, qint32 defaultValue) const
{
    return readValue(m_values, key, defaultValue, &ArgList::getInt32);
}

qint64 ArgMap::value(qint16 key, qint64 defaultValue) const
{
    return readValue(m_values, key, defaultValue, &ArgList::getInt64);
}

QVector<qint64> ArgMap::value(qint16 key, const QVector<qint64> &defaultValue) const
{
    return readValue(m_values, key, defaultValue, &ArgList::getInt64Vector);
}

QByteArray ArgMap::value(qint16 key, const QByteArray &defaultValue) const
{
    return readValue(m_values, key, defaultValue, &ArgList::getByteArray);
}

QString ArgMap::value(qint16 key, const QString &defaultValue) const
{
    return readValue(m_values, key, defaultValue, &ArgList::getString);
}

QStringList ArgMap::value(qint16 key, const QStringList &defaultValue) const
{
    return readValue(m_values, key, defaultValue, &ArgList::getStringList);
}

#define QUORIX_ARGMAP_SET_VALUE(Type, add) \
    void ArgMap::setValue(qint16 key, Type value) \
    { \
        ArgList list; \
        list.add(value); \
        m_values.insert(key, list); \
    }

QUORIX_ARGMAP_SET_VALUE(bool, addBool)
QUORIX_ARGMAP_SET_VALUE(qint8, addInt8)
QUORIX_ARGMAP_SET_VALUE(qint32, addInt32)
QUORIX_ARGMAP_SET_VALUE(qint64, addInt64)
QUORIX_ARGMAP_SET_VALUE(const QVector<qint64> &, addInt64Vector)
QUORIX_ARGMAP_SET_VALUE(const QByteArray &, addByteArray)
QUORIX_ARGMAP_SET_VALUE(const QString &, addString)
QUORIX_ARGMAP_SET_VALUE(const QStringList &, addStringList)
#undef QUORIX_ARGMAP_SET_VALUE
