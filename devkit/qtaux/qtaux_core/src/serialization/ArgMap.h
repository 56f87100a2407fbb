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

    // The bytes of a ByteArray value where they lie, as raw data, for a
    // caller that reads a nested record from them at once: valid only while
    // this map and the blob it read live. Empty for a missing key or a value
    // of another type.
    QByteArray byteArrayValueInPlace(qint16 key) const;

    void setValue(qint16 key, bool value);
    void setValue(qint16 key, qint8 value);
    void setValue(qint16 key, qint32 value);
    void setValue(qint16 key, qint64 value);
    void setValue(qint16 key, const QVector<qint64> &value);
    void setValue(qint16 key, const QByteArray &value);
    void setValue(qint16 key, const QString &value);
    void setValue(qint16 key, const QStringList &value);

    // The blob of keys firstKey, firstKey + 1, ... each holding the Int8 at
    // that place of values, byte for byte what setValue and toByteArray
    // write for them, without a map.
    static QByteArray denseInt8Blob(qint16 firstKey, const qint8 *values, qsizetype count);
    // Reads a blob of exactly that form into values, comparing its pair
    // headers in place; false, with values untouched, for any other blob,
    // which fromByteArray then reads.
    static bool readDenseInt8Blob(const QByteArray &blob, qint16 firstKey, qint8 *values,
                                  qsizetype count);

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

    // Keys below this are found through m_index instead of a bisection.
    static constexpr qint16 kIndexedKeys = 64;

    // The value's item (its tag byte first), or null for a missing key.
    const char *item(qint16 key) const
    {
        const Entry *entry = nullptr;
        if (key >= 0 && key < kIndexedKeys) {
            const qint32 position = m_index[key];
            if (position == 0) {
                return nullptr;
            }
            entry = &m_entries[position - 1];
        } else {
            entry = findUnindexed(key);
            if (!entry) {
                return nullptr;
            }
        }
        return (entry->isWritten ? m_written : m_read).constData() + entry->offset;
    }
    // The payload of the key's item when it carries the tag, or null.
    const char *payload(qint16 key, ArgList::ValueType::Value tag) const
    {
        const char *p = item(key);
        return p && qint8(*p) == qint8(tag) ? p + 1 : nullptr;
    }
    const Entry *findUnindexed(qint16 key) const;
    void growWritten(qsizetype end);
    void place(qint16 key, qsizetype offset, qint32 size, bool isWritten);
    void placeOutOfOrder(const Entry &entry);
    void reindex();
    // Appends the pair of a value item of the tag to the written buffer and
    // files it; returns where its payload goes.
    char *beginValue(qint16 key, ArgList::ValueType::Value tag, qsizetype payloadSize);

    // Ascending, one per key.
    QVarLengthArray<Entry, 32> m_entries;
    // For each small key, its position in m_entries plus one; 0 when absent.
    qint32 m_index[kIndexedKeys] = {};
    QByteArray m_read;
    // Every pair set, in the blob's own form: key item, ByteArray header,
    // value item; the first m_writtenSize bytes are used, the rest is room
    // for more. toByteArray trims it when it hands it out whole.
    mutable QByteArray m_written;
    qsizetype m_writtenSize = 0;
    // m_written is the whole blob: every value was set, in ascending keys,
    // none replaced.
    bool m_writtenIsBlob = true;
};
