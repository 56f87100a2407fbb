/*
 * Packs a map of message ids to read times into the item's bytes and unpacks it again. The bytes
 * hold an ArgList of two parallel lists, and m_dataType tells whether they may be read that way,
 * so writing sets both together.
 */
#include "LocalDataItem.h"

#include <QDebug>

#include "prime/ToStringBuilder.h"
#include "serialization/ArgList.h"

LocalDataItem::LocalDataItem(qint64 localDataItemId, LocalDataItemDataType dataType,
                             const QByteArray &data)
    : m_isNull(false)
    , m_localDataItemId(localDataItemId)
    , m_dataType(dataType)
    , m_data(data)
{ }

// Replaces the type and the data only; the item's id and null flag stay as they were.
void LocalDataItem::fromTextMessagesReadTimestamps(
    const QMap<qint64, qint64> &readUtcMillisByTextMessageId)
{
    ArgList args;
    // keys() and values() both follow key order, so equal positions belong together: {7: 100, 9:
    // 200} is written as 7, 9 and 100, 200.
    args.addInt64Vector(readUtcMillisByTextMessageId.keys());
    args.addInt64Vector(readUtcMillisByTextMessageId.values());
    m_dataType = LocalDataItemDataType::TextMessagesReadTimestamps;
    m_data = args.toByteArray();
}

QMap<qint64, qint64> LocalDataItem::dataAsTextMessagesReadTimestamps() const
{
    QMap<qint64, qint64> result;
    if (m_dataType != LocalDataItemDataType::TextMessagesReadTimestamps) {
        qCritical() << "Wrong data type:" << m_dataType.name();
        return result;
    }
    ArgList args;
    const bool isArgList = ArgList::fromByteArray(m_data, &args);
    QVector<qint64> ids;
    QVector<qint64> readUtcMillis;
    // Lists of unequal length are refused, as the loop below uses one index for both.
    if (!isArgList || !args.getInt64Vector(0, &ids) || !args.getInt64Vector(1, &readUtcMillis)
        || ids.size() != readUtcMillis.size()) {
        qCritical() << "Wrong args:" << args.toString();
        return result;
    }
    // From the back, so that an id listed twice keeps its first time.
    for (qsizetype i = ids.size() - 1; i >= 0; --i) {
        // insert replaces an earlier entry: ids 7, 7 with times 100, 200 store 200 first and end
        // with 100.
        result.insert(ids.at(i), readUtcMillis.at(i));
    }
    return result;
}

QString LocalDataItem::toString() const
{
    ToStringBuilder b(QStringLiteral("LocalDataItem"));
    b.add(QStringLiteral("m_dataType.name()"), m_dataType.name());
    // The type is tested first because decoding any other type would log an error.
    if (m_dataType == LocalDataItemDataType::TextMessagesReadTimestamps) {
        const QMap<qint64, qint64> timestamps = dataAsTextMessagesReadTimestamps();
        b.add(QStringLiteral("textMessageIds"), timestamps.keys());
        b.add(QStringLiteral("readTimestamps"), timestamps.values());
    }
    return b.toString();
}

bool LocalDataItem::operator==(const LocalDataItem &other) const
{
    // Compares the packed bytes, without decoding them.
    return m_isNull == other.m_isNull && m_localDataItemId == other.m_localDataItemId
        && m_dataType == other.m_dataType && m_data == other.m_data;
}
