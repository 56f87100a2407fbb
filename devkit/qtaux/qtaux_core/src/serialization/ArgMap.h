#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>

#include "ArgList.h"

// A map from a 16-bit key to a one-item ArgList, stored as an ArgList of
// (Int16 key, ByteArray value) pairs in ascending key order. Missing keys and
// keys of another item type read as the caller's default.
//
// Entities read and write these maps once per field of every row and
// message, so the map keeps no list per value: a read map points into the
// blob it was given (which it shares; a blob of raw data must outlive the
// map), and values set later are appended as encoded items to one buffer of
// the map's own.
class ArgMap
{
public:
    ArgMap() = default;

    static bool fromByteArray(const QByteArray &blob, ArgMap *out);
    QByteArray toByteArray() const;

    bool contains(qint16 key) const { return item(key) != nullptr; }
    qsizetype size() const { return m_entries.size(); }

    bool value(qint16 key, bool defaultValue) const;
    qint8 value(qint16 key, qint8 defaultValue) const;
    qint32 value(qint16 key, qint32 defaultValue) const;
    qint64 value(qint16 key, qint64 defaultValue) const;
    QVector<qint64> value(qint16 key, const QVector<qint64> &defaultValue) const;
    QByteArray value(qint16 key, const QByteArray &defaultValue) const;
    QString value(qint16 key, const QString &defaultValue) const;
    QStringList value(qint16 key, const QStringList &defaultValue) const;

    void setValue(qint16 key, bool value);
    void setValue(qint16 key, qint8 value);
    void setValue(qint16 key, qint32 value);
    void setValue(qint16 key, qint64 value);
    void setValue(qint16 key, const QVector<qint64> &value);
    void setValue(qint16 key, const QByteArray &value);
    void setValue(qint16 key, const QString &value);
    void setValue(qint16 key, const QStringList &value);

private:
    // Where the one encoded item of a key's value lies: in the blob read, or
    // in the buffer of values set since.
    struct Entry
    {
        qsizetype offset;
        qint32 size;
        qint16 key;
        bool isWritten;
    };

    // The value's item (its tag byte first), or null for a missing key.
    const char *item(qint16 key) const;
    // The payload of the key's item when it carries the tag, or null.
    const char *payload(qint16 key, ArgList::ValueType::Value tag) const;
    void place(const Entry &entry);
    // Appends the tag and room for the payload to the written buffer;
    // returns where the payload goes. finishItem then files the item.
    char *beginItem(ArgList::ValueType::Value tag, qsizetype payloadSize);
    void finishItem(qint16 key, qsizetype itemStart);

    // Ascending, one per key.
    QVarLengthArray<Entry, 32> m_entries;
    QByteArray m_read;
    QByteArray m_written;
};
