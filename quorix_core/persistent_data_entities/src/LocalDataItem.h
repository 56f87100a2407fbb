#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include "LocalDataItemDataType.h"

// A typed blob the server keeps for itself; the form of the data depends on
// the type.
class LocalDataItem
{
public:
    LocalDataItem() = default;
    LocalDataItem(qint64 localDataItemId, LocalDataItemDataType dataType, const QByteArray &data);

    bool isNull() const { return m_isNull; }
    qint64 localDataItemId() const { return m_localDataItemId; }
    LocalDataItemDataType dataType() const { return m_dataType; }
    const QByteArray &data() const { return m_data; }

    // Makes this a read-marks item: message id to read time.
    void fromTextMessagesReadTimestamps(const QMap<qint64, qint64> &readUtcMillisByTextMessageId);
    // Empty, with a critical line, when the item holds no valid read marks.
    QMap<qint64, qint64> dataAsTextMessagesReadTimestamps() const;

    QString toString() const;

    bool operator==(const LocalDataItem &other) const;
    bool operator!=(const LocalDataItem &other) const { return !(*this == other); }

private:
    bool m_isNull = true;
    qint64 m_localDataItemId = 0;
    LocalDataItemDataType m_dataType = LocalDataItemDataType::Undefined;
    QByteArray m_data;
};
