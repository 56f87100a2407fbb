#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>
#include <cstring>
#include <functional>

#include "serialization/ArgList.h"

// Items written byte by byte, so that expected forms do not come from the
// writer they check.
namespace serializer_test_items {

template<typename T>
QByteArray number(char tag, T value)
{
    QByteArray bytes(1 + qsizetype(sizeof(T)), Qt::Uninitialized);
    bytes[0] = tag;
    qToLittleEndian<T>(value, bytes.data() + 1);
    return bytes;
}

inline QByteArray boolean(bool value)
{
    return QByteArray(1, '\x01') + QByteArray(1, value ? '\x01' : '\x00');
}
inline QByteArray int8(qint8 value)
{
    return number<qint8>('\x02', value);
}
inline QByteArray int16(qint16 value)
{
    return number<qint16>('\x04', value);
}
inline QByteArray int32(qint32 value)
{
    return number<qint32>('\x06', value);
}
inline QByteArray uint32(quint32 value)
{
    return number<quint32>('\x07', value);
}
inline QByteArray int64(qint64 value)
{
    return number<qint64>('\x08', value);
}
inline QByteArray real(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return number<quint64>('\x0b', bits);
}
inline QByteArray prefixed(char tag, const QByteArray &payload, qint32 count)
{
    QByteArray bytes = number<qint32>(tag, count);
    return bytes + payload;
}
inline QByteArray bytes(const QByteArray &value)
{
    return prefixed('\x18', value, qint32(value.size()));
}
inline QByteArray string(const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    return prefixed('\x1a', utf8, qint32(utf8.size()));
}
inline QByteArray int64Vector(const QList<qint64> &values)
{
    QByteArray payload;
    for (qint64 v : values) {
        payload += number<qint64>('\0', v).mid(1);
    }
    return prefixed('\x12', payload, qint32(values.size()));
}
inline QByteArray size(qint32 width, qint32 height)
{
    return number<qint32>('\x1e', width) + number<qint32>('\0', height).mid(1);
}

// The start of each item of a valid list, and the end.
inline QList<qsizetype> itemBounds(const QByteArray &list)
{
    ArgList args;
    ArgList::fromByteArray(list, &args);
    QList<qsizetype> bounds;
    qsizetype end = list.size();
    for (qint64 i = args.count() - 1; i >= 0; --i) {
        bounds.prepend(end);
        args.removeLast();
        end = args.toByteArray().size();
    }
    bounds.prepend(0);
    return bounds;
}

// A tag whose payload has the same layout, so that the bytes still parse
// and only the item's type is wrong; 0 where the test knows none.
inline char sameLayoutTag(char tag)
{
    switch (tag) {
    case 1:
        return 2; // Bool -> Int8
    case 2:
        return 1;
    case 4:
        return 5; // Int16 -> UInt16
    case 5:
        return 4;
    case 6:
        return 7; // Int32 -> UInt32
    case 7:
        return 6;
    case 8:
        return 11; // Int64 -> Double
    case 11:
        return 8;
    case 18:
        return 19; // Int64Vector -> UInt64Vector
    case 24:
        return 26; // ByteArray -> String
    case 26:
        return 24;
    case 30:
        return 8; // Size -> Int64
    default:
        return 0;
    }
}

// The reader's name of the type an item of that tag holds.
inline QString readerTypeName(char tag)
{
    switch (tag) {
    case 1:
        return QStringLiteral("bool");
    case 2:
        return QStringLiteral("qint8");
    case 4:
        return QStringLiteral("qint16");
    case 5:
        return QStringLiteral("quint16");
    case 6:
        return QStringLiteral("qint32");
    case 7:
        return QStringLiteral("quint32");
    case 8:
        return QStringLiteral("qint64");
    case 11:
        return QStringLiteral("double");
    case 18:
        return QStringLiteral("QVector<qint64>");
    case 24:
        return QStringLiteral("QByteArray");
    case 26:
        return QStringLiteral("QString");
    case 30:
        return QStringLiteral("QSize");
    default:
        return QString();
    }
}

} // namespace serializer_test_items
