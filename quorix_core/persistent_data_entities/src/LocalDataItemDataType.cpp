/*
 * Turns stored numbers into data item types and gives types their printable names, falling back to
 * Undefined or to the bare number.
 */
#include "LocalDataItemDataType.h"

#include <QDebug>

LocalDataItemDataType LocalDataItemDataType::fromInt(int value)
{
    switch (value) {
    case Undefined:
        return Undefined;
    case TextMessagesReadTimestamps:
        return TextMessagesReadTimestamps;
    case StorageCache:
        return StorageCache;
    default:
        // Numbers outside the table, such as 3 or -1, leave the switch here and are logged below.
        break;
    }
    qCritical() << "Unexpected value:" << value;
    return Undefined;
}

QString LocalDataItemDataType::name() const
{
    // Without a default label, a compiler that checks enum switches can point out a member that
    // has no name here.
    switch (m_value) {
    case Undefined:
        return QStringLiteral("Undefined");
    case TextMessagesReadTimestamps:
        return QStringLiteral("TextMessagesReadTimestamps");
    case StorageCache:
        return QStringLiteral("StorageCache");
    }
    qCritical() << "Unexpected m_value:" << QString::number(m_value);
    return QString::number(m_value);
}
