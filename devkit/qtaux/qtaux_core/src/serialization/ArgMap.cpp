#include "ArgMap.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

using Tag = ArgList::ValueType::Value;

constexpr qsizetype kKeyItemSize = 3; // Int16 tag and key
constexpr qsizetype kValueHeaderSize = 5; // ByteArray tag and length

// The whole size of an item of a fixed-size tag, tag included; 0 for the
// others, whose bytes need a walk.
constexpr qint64 fixedItemSize(qint8 tag)
{
    switch (tag) {
    case Tag::Bool:
    case Tag::Int8:
    case Tag::UInt8:
        return 2;
    case Tag::Int16:
    case Tag::UInt16:
        return 3;
    case Tag::Int32:
    case Tag::UInt32:
    case Tag::Float:
        return 5;
    case Tag::Int64:
    case Tag::UInt64:
    case Tag::Double:
    case Tag::Point:
    case Tag::Size:
        return 9;
    case Tag::Rect:
        return 17;
    default:
        return 0;
    }
}

// Whether the bytes of a value are exactly one item: the common fixed-size
// items by their length, every other one by a walk of the list.
bool isOneItem(const char *bytes, qint64 size)
{
    if (size <= 0) {
        return false;
    }
    if (const qint64 fixed = fixedItemSize(qint8(bytes[0]))) {
        return size == fixed;
    }
    return ArgList::countItems(bytes, size) == 1;
}

QString utf8Text(const char *p)
{
    return QString::fromUtf8(p + 4, qFromLittleEndian<qint32>(p));
}

} // namespace

bool ArgMap::fromByteArray(const QByteArray &blob, ArgMap *out)
{
    ArgMap map;
    const char *bytes = blob.constData();
    const qsizetype size = blob.size();
    // One pass over the pairs: each must be an Int16 key and a ByteArray
    // whose bytes hold exactly one item.
    for (qsizetype p = 0; p < size;) {
        if (size - p < kKeyItemSize + kValueHeaderSize || qint8(bytes[p]) != qint8(Tag::Int16)
            || qint8(bytes[p + kKeyItemSize]) != qint8(Tag::ByteArray)) {
            return false;
        }
        const qint16 key = qFromLittleEndian<qint16>(bytes + p + 1);
        const qint32 length = qFromLittleEndian<qint32>(bytes + p + kKeyItemSize + 1);
        const qsizetype valueAt = p + kKeyItemSize + kValueHeaderSize;
        if (length < 0 || qint64(length) > qint64(size - valueAt)
            || !isOneItem(bytes + valueAt, length)) {
            return false;
        }
        map.place({valueAt, length, key, false});
        p = valueAt + length;
    }
    map.m_read = blob;
    *out = std::move(map);
    return true;
}

QByteArray ArgMap::toByteArray() const
{
    if (m_entries.isEmpty()) {
        return QByteArray(); // null, as an empty list's bytes are
    }
    qsizetype total = 0;
    for (const Entry &entry : m_entries) {
        total += kKeyItemSize + kValueHeaderSize + entry.size;
    }
    QByteArray blob(total, Qt::Uninitialized);
    char *p = blob.data();
    for (const Entry &entry : m_entries) {
        p[0] = char(Tag::Int16);
        qToLittleEndian<qint16>(entry.key, p + 1);
        p[kKeyItemSize] = char(Tag::ByteArray);
        qToLittleEndian<qint32>(entry.size, p + kKeyItemSize + 1);
        p += kKeyItemSize + kValueHeaderSize;
        const QByteArray &source = entry.isWritten ? m_written : m_read;
        std::memcpy(p, source.constData() + entry.offset, size_t(entry.size));
        p += entry.size;
    }
    return blob;
}

const char *ArgMap::item(qint16 key) const
{
    const auto it = std::lower_bound(m_entries.cbegin(), m_entries.cend(), key,
                                     [](const Entry &entry, qint16 k) { return entry.key < k; });
    if (it == m_entries.cend() || it->key != key) {
        return nullptr;
    }
    return (it->isWritten ? m_written : m_read).constData() + it->offset;
}

const char *ArgMap::payload(qint16 key, ArgList::ValueType::Value tag) const
{
    const char *p = item(key);
    return p && qint8(*p) == qint8(tag) ? p + 1 : nullptr;
}

void ArgMap::place(const Entry &entry)
{
    // Keys mostly come in ascending order: then this is an append.
    if (m_entries.isEmpty() || m_entries.back().key < entry.key) {
        m_entries.append(entry);
        return;
    }
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), entry.key,
                               [](const Entry &e, qint16 k) { return e.key < k; });
    if (it->key == entry.key) {
        *it = entry;
        return;
    }
    m_entries.insert(it, entry);
}

char *ArgMap::beginItem(ArgList::ValueType::Value tag, qsizetype payloadSize)
{
    const qsizetype at = m_written.size();
    if (m_written.capacity() == 0) {
        // One allocation for the few small values of a typical entity.
        m_written.reserve(qMax<qsizetype>(256, 1 + payloadSize));
    }
    m_written.resize(at + 1 + payloadSize);
    char *p = m_written.data() + at;
    p[0] = char(tag);
    return p + 1;
}

void ArgMap::finishItem(qint16 key, qsizetype itemStart)
{
    place({itemStart, qint32(m_written.size() - itemStart), key, true});
}

bool ArgMap::value(qint16 key, bool defaultValue) const
{
    const char *p = payload(key, Tag::Bool);
    return p ? *p != 0 : defaultValue;
}

qint8 ArgMap::value(qint16 key, qint8 defaultValue) const
{
    const char *p = payload(key, Tag::Int8);
    return p ? qint8(*p) : defaultValue;
}

qint32 ArgMap::value(qint16 key, qint32 defaultValue) const
{
    const char *p = payload(key, Tag::Int32);
    return p ? qFromLittleEndian<qint32>(p) : defaultValue;
}

qint64 ArgMap::value(qint16 key, qint64 defaultValue) const
{
    const char *p = payload(key, Tag::Int64);
    return p ? qFromLittleEndian<qint64>(p) : defaultValue;
}

QVector<qint64> ArgMap::value(qint16 key, const QVector<qint64> &defaultValue) const
{
    const char *p = payload(key, Tag::Int64Vector);
    if (!p) {
        return defaultValue;
    }
    const qint32 n = qFromLittleEndian<qint32>(p);
    QVector<qint64> v(n);
    if (n > 0) {
        qFromLittleEndian<qint64>(p + 4, n, v.data());
    }
    return v;
}

QByteArray ArgMap::value(qint16 key, const QByteArray &defaultValue) const
{
    const char *p = payload(key, Tag::ByteArray);
    return p ? QByteArray(p + 4, qFromLittleEndian<qint32>(p)) : defaultValue;
}

QString ArgMap::value(qint16 key, const QString &defaultValue) const
{
    const char *p = payload(key, Tag::String);
    return p ? utf8Text(p) : defaultValue;
}

QStringList ArgMap::value(qint16 key, const QStringList &defaultValue) const
{
    const char *p = payload(key, Tag::StringList);
    if (!p) {
        return defaultValue;
    }
    const qint32 n = qFromLittleEndian<qint32>(p);
    QStringList list;
    list.reserve(n);
    const char *q = p + 4;
    for (qint32 i = 0; i < n; ++i) {
        list.append(utf8Text(q));
        q += 4 + qFromLittleEndian<qint32>(q);
    }
    return list;
}

void ArgMap::setValue(qint16 key, bool value)
{
    const qsizetype at = m_written.size();
    *beginItem(Tag::Bool, 1) = value ? '\1' : '\0';
    finishItem(key, at);
}

void ArgMap::setValue(qint16 key, qint8 value)
{
    const qsizetype at = m_written.size();
    *beginItem(Tag::Int8, 1) = char(value);
    finishItem(key, at);
}

void ArgMap::setValue(qint16 key, qint32 value)
{
    const qsizetype at = m_written.size();
    qToLittleEndian<qint32>(value, beginItem(Tag::Int32, 4));
    finishItem(key, at);
}

void ArgMap::setValue(qint16 key, qint64 value)
{
    const qsizetype at = m_written.size();
    qToLittleEndian<qint64>(value, beginItem(Tag::Int64, 8));
    finishItem(key, at);
}

void ArgMap::setValue(qint16 key, const QVector<qint64> &value)
{
    const qsizetype at = m_written.size();
    char *p = beginItem(Tag::Int64Vector, 4 + value.size() * 8);
    qToLittleEndian<qint32>(qint32(value.size()), p);
    if (!value.isEmpty()) { // an empty vector's data may be null
        qToLittleEndian<qint64>(value.constData(), value.size(), p + 4);
    }
    finishItem(key, at);
}

void ArgMap::setValue(qint16 key, const QByteArray &value)
{
    const qsizetype at = m_written.size();
    char *p = beginItem(Tag::ByteArray, 4 + value.size());
    qToLittleEndian<qint32>(qint32(value.size()), p);
    if (!value.isEmpty()) {
        std::memcpy(p + 4, value.constData(), size_t(value.size()));
    }
    finishItem(key, at);
}

void ArgMap::setValue(qint16 key, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    const qsizetype at = m_written.size();
    char *p = beginItem(Tag::String, 4 + utf8.size());
    qToLittleEndian<qint32>(qint32(utf8.size()), p);
    if (!utf8.isEmpty()) {
        std::memcpy(p + 4, utf8.constData(), size_t(utf8.size()));
    }
    finishItem(key, at);
}

void ArgMap::setValue(qint16 key, const QStringList &value)
{
    QList<QByteArray> utf8;
    utf8.reserve(value.size());
    qsizetype payloadSize = 4;
    for (const QString &s : value) {
        utf8.append(s.toUtf8());
        payloadSize += 4 + utf8.constLast().size();
    }
    const qsizetype at = m_written.size();
    char *p = beginItem(Tag::StringList, payloadSize);
    qToLittleEndian<qint32>(qint32(value.size()), p);
    p += 4;
    for (const QByteArray &bytes : utf8) {
        qToLittleEndian<qint32>(qint32(bytes.size()), p);
        if (!bytes.isEmpty()) {
            std::memcpy(p + 4, bytes.constData(), size_t(bytes.size()));
        }
        p += 4 + bytes.size();
    }
    finishItem(key, at);
}
