/*
 * Encodes and decodes keyed values as a flat run of pairs, each an Int16 key item followed by a
 * ByteArray item that wraps one encoded value. Parsing checks the whole blob once and records only
 * where the values lie, so the getters decode straight from the bytes. Setters append complete
 * pairs to a second buffer, and the sorted entries tell which buffer holds a key's current value.
 * Serialising hands out the written buffer itself while that already is the finished blob, and
 * otherwise gathers the pairs from both buffers in key order.
 */
#include "ArgMap.h"

#include "ArgItemSizes.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

using Tag = ArgList::ValueType::Value;

constexpr qsizetype kKeyItemSize = 3; // Int16 tag and key
constexpr qsizetype kValueHeaderSize = 5; // ByteArray tag and length
constexpr qsizetype kPairHeaderSize = kKeyItemSize + kValueHeaderSize;

void writePairHeader(char *p, qint16 key, qint32 valueSize)
{
    p[0] = char(Tag::Int16);
    qToLittleEndian<qint16>(key, p + 1);
    p[kKeyItemSize] = char(Tag::ByteArray);
    qToLittleEndian<qint32>(valueSize, p + kKeyItemSize + 1);
}

using arg_item_sizes::fixedItemSize;
using arg_item_sizes::flatElementSize;

// Whether the bytes of a value are exactly one item: fixed-size and flat
// count-prefixed items by their length, the others (string lists, nested
// lists) by a walk of the list.
bool isOneItem(const char *bytes, qint64 size)
{
    if (size <= 0) {
        return false;
    }
    const qint8 tag = qint8(bytes[0]);
    if (const qint64 fixed = fixedItemSize(tag)) {
        return size == fixed;
    }
    if (const qint64 elementSize = flatElementSize(tag)) {
        if (size < kValueHeaderSize) {
            return false;
        }
        const qint32 n = qFromLittleEndian<qint32>(bytes + 1);
        // The product is taken in 64 bits, so a huge count cannot wrap round to a matching size.
        // Three Int64 values make 5 + 8 * 3 = 29 bytes.
        return n >= 0 && size == kValueHeaderSize + elementSize * qint64(n);
    }
    return ArgList::countItems(bytes, size) == 1;
}

// The UTF-8 length of a text of ASCII characters only, which is its own
// length; -1 for any other text, which goes through toUtf8.
qsizetype utf8LengthIfAscii(const QString &text)
{
    const char16_t *u = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    char16_t any = 0;
    // Or-ing the units leaves a bit at 0x80 or above as soon as one character is not ASCII: U+00E9
    // gives -1. An empty text gives 0.
    for (qsizetype i = 0; i < n; ++i) {
        any |= u[i];
    }
    return any < 0x80 ? n : -1;
}

// Narrowing a unit to a char loses nothing only for text that utf8LengthIfAscii accepted; out
// needs room for text.size() bytes and gets no terminator.
void writeAscii(const QString &text, char *out)
{
    const char16_t *u = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i) {
        out[i] = char(u[i]);
    }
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
        if (size - p < kPairHeaderSize || qint8(bytes[p]) != qint8(Tag::Int16)
            || qint8(bytes[p + kKeyItemSize]) != qint8(Tag::ByteArray)) {
            return false;
        }
        const qint16 key = qFromLittleEndian<qint16>(bytes + p + 1);
        const qint32 length = qFromLittleEndian<qint32>(bytes + p + kKeyItemSize + 1);
        const qsizetype valueAt = p + kPairHeaderSize;
        // The length must fit in what is left of the blob before isOneItem may look at the bytes.
        // The getters rely on this check when they use the lengths inside an item.
        if (length < 0 || qint64(length) > qint64(size - valueAt)
            || !isOneItem(bytes + valueAt, length)) {
            return false;
        }
        // Keys may arrive unsorted or twice; place sorts them and lets the last pair of a key win.
        // Passing false also makes toByteArray rebuild the blob from the entries.
        map.place(key, valueAt, length, false);
        p = valueAt + length;
    }
    // The offsets filed above count from the start of this blob, so the map has to keep these same
    // bytes. The result is assigned only now, and a rejected blob leaves *out as it was.
    map.m_read = blob;
    *out = std::move(map);
    return true;
}

QByteArray ArgMap::toByteArray() const
{
    if (m_writtenIsBlob) {
        if (m_written.size() != m_writtenSize) {
            m_written.resize(m_writtenSize); // keeps the buffer, unshared here
        }
        return m_written; // null when nothing was set, as an empty list's bytes are
    }
    qsizetype total = 0;
    for (const Entry &entry : m_entries) {
        total += kPairHeaderSize + entry.size;
    }
    if (total == 0) {
        return QByteArray();
    }
    QByteArray blob(total, Qt::Uninitialized);
    char *p = blob.data();
    for (const Entry &entry : m_entries) {
        writePairHeader(p, entry.key, entry.size);
        p += kPairHeaderSize;
        const QByteArray &source = entry.isWritten ? m_written : m_read;
        std::memcpy(p, source.constData() + entry.offset, size_t(entry.size));
        p += entry.size;
    }
    return blob;
}

namespace {

// A pair of the dense form: key item, ByteArray header, Int8 item.
constexpr qsizetype kInt8ItemSize = 2;
constexpr qsizetype kDensePairSize = kPairHeaderSize + kInt8ItemSize;

void writeDenseHeader(char *p, qint16 key)
{
    writePairHeader(p, key, qint32(kInt8ItemSize));
    p[kPairHeaderSize] = char(Tag::Int8);
}

} // namespace

// With firstKey 5 and values 7 and -1 the blob has 20 bytes: key 5 with its value at byte 9, key 6
// with its value at byte 19.
QByteArray ArgMap::denseInt8Blob(qint16 firstKey, const qint8 *values, qsizetype count)
{
    if (count <= 0) {
        return QByteArray();
    }
    QByteArray blob(count * kDensePairSize, Qt::Uninitialized);
    char *p = blob.data();
    for (qsizetype i = 0; i < count; ++i, p += kDensePairSize) {
        writeDenseHeader(p, qint16(firstKey + i));
        p[kDensePairSize - 1] = char(values[i]);
    }
    return blob;
}

bool ArgMap::readDenseInt8Blob(const QByteArray &blob, qint16 firstKey, qint8 *values,
                               qsizetype count)
{
    if (count <= 0 || blob.size() != count * kDensePairSize) {
        return false;
    }
    const char *p = blob.constData();
    // The first pass only compares, so a mismatch in a late pair returns before any element of
    // values is written.
    for (qsizetype i = 0; i < count; ++i, p += kDensePairSize) {
        char header[kDensePairSize - 1];
        writeDenseHeader(header, qint16(firstKey + i));
        if (std::memcmp(p, header, sizeof header) != 0) {
            return false;
        }
    }
    p = blob.constData();
    for (qsizetype i = 0; i < count; ++i, p += kDensePairSize) {
        values[i] = qint8(p[kDensePairSize - 1]);
    }
    return true;
}

const ArgMap::Entry *ArgMap::findUnindexed(qint16 key) const
{
    const auto it = std::lower_bound(m_entries.cbegin(), m_entries.cend(), key,
                                     [](const Entry &entry, qint16 k) { return entry.key < k; });
    return it == m_entries.cend() || it->key != key ? nullptr : &*it;
}

inline void ArgMap::place(qint16 key, qsizetype offset, qint32 size, bool isWritten)
{
    // One pair taken from a read blob clears the flag, because m_written then lacks that pair.
    m_writtenIsBlob = m_writtenIsBlob && isWritten;
    // Keys mostly come in ascending order: then this is an append.
    if (Q_LIKELY(m_entries.isEmpty() || m_entries.back().key < key)) {
        m_entries.append({offset, size, key, isWritten});
        if (key >= 0 && key < kIndexedKeys) {
            m_index[key] = qint32(m_entries.size());
        }
        return;
    }
    placeOutOfOrder({offset, size, key, isWritten});
}

void ArgMap::placeOutOfOrder(const Entry &entry)
{
    // A late or repeated key leaves the pairs in m_written out of order or with a superseded one
    // among them, so the buffer can no longer be handed out whole.
    m_writtenIsBlob = false;
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), entry.key,
                               [](const Entry &e, qint16 k) { return e.key < k; });
    // The iterator cannot be the end here: place calls this only when the last key is equal to or
    // above the new one.
    if (it->key == entry.key) {
        *it = entry;
        return;
    }
    m_entries.insert(it, entry);
    // The entries behind the new one have moved up by one. Inserting key 5 between 3 and 7 turns
    // the index of 7 from 2 into 3. A replacement moves nothing and skips this.
    reindex();
}

void ArgMap::reindex()
{
    std::fill(std::begin(m_index), std::end(m_index), 0);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const qint16 key = m_entries[i].key;
        if (key >= 0 && key < kIndexedKeys) {
            m_index[key] = qint32(i + 1);
        }
    }
}

// Makes the size equal to the capacity, so beginValue need only compare against size(). A first
// pair of 10 bytes reserves at least 512; a buffer trimmed by toByteArray is widened back without
// growing if its capacity still suffices.
void ArgMap::growWritten(qsizetype end)
{
    // One allocation for the few small values of a typical entity; the
    // buffer is then used up to its capacity without resizing it.
    if (end > m_written.capacity()) {
        m_written.reserve(qMax(end, qMax<qsizetype>(512, 2 * m_written.capacity())));
    }
    m_written.resize(m_written.capacity());
}

// The returned pointer has room for exactly payloadSize bytes, which the caller must fill before
// the next set, as that may reallocate the buffer. The entry is filed before the payload is
// written.
inline char *ArgMap::beginValue(qint16 key, ArgList::ValueType::Value tag, qsizetype payloadSize)
{
    const qsizetype at = m_writtenSize;
    const qsizetype itemSize = 1 + payloadSize;
    const qsizetype end = at + kPairHeaderSize + itemSize;
    if (Q_UNLIKELY(end > m_written.size())) {
        growWritten(end);
    }
    m_writtenSize = end;
    // The non-const data() detaches the buffer when it is shared, so a blob already handed out by
    // toByteArray keeps its bytes.
    char *p = m_written.data() + at;
    writePairHeader(p, key, qint32(itemSize));
    p[kPairHeaderSize] = char(tag);
    place(key, at + kPairHeaderSize, qint32(itemSize), true);
    return p + kPairHeaderSize + 1;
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

QByteArray ArgMap::byteArrayValueInPlace(qint16 key) const
{
    const char *p = payload(key, Tag::ByteArray);
    return p ? QByteArray::fromRawData(p + 4, qFromLittleEndian<qint32>(p)) : QByteArray();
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
        // Steps over the length prefix and the text: for "ab" and "c" q goes from offset 4 to 10
        // to 15 of the payload.
        q += 4 + qFromLittleEndian<qint32>(q);
    }
    return list;
}

void ArgMap::setValue(qint16 key, bool value)
{
    *beginValue(key, Tag::Bool, 1) = value ? '\1' : '\0';
}

void ArgMap::setValue(qint16 key, qint8 value)
{
    *beginValue(key, Tag::Int8, 1) = char(value);
}

void ArgMap::setValue(qint16 key, qint32 value)
{
    qToLittleEndian<qint32>(value, beginValue(key, Tag::Int32, 4));
}

void ArgMap::setValue(qint16 key, qint64 value)
{
    qToLittleEndian<qint64>(value, beginValue(key, Tag::Int64, 8));
}

void ArgMap::setValue(qint16 key, const QVector<qint64> &value)
{
    char *p = beginValue(key, Tag::Int64Vector, 4 + value.size() * 8);
    qToLittleEndian<qint32>(qint32(value.size()), p);
    if (!value.isEmpty()) { // an empty vector's data may be null
        qToLittleEndian<qint64>(value.constData(), value.size(), p + 4);
    }
}

// The value carries its own tag and length inside the pair's ByteArray: 3 bytes make an item of 8
// and a pair of 16. A null array is stored as length 0, so its key still counts as present.
void ArgMap::setValue(qint16 key, const QByteArray &value)
{
    char *p = beginValue(key, Tag::ByteArray, 4 + value.size());
    qToLittleEndian<qint32>(qint32(value.size()), p);
    if (!value.isEmpty()) {
        std::memcpy(p + 4, value.constData(), size_t(value.size()));
    }
}

void ArgMap::setValue(qint16 key, const QString &value)
{
    const qsizetype asciiLength = utf8LengthIfAscii(value);
    if (asciiLength >= 0) {
        char *p = beginValue(key, Tag::String, 4 + asciiLength);
        qToLittleEndian<qint32>(qint32(asciiLength), p);
        writeAscii(value, p + 4);
        return;
    }
    const QByteArray utf8 = value.toUtf8();
    char *p = beginValue(key, Tag::String, 4 + utf8.size());
    qToLittleEndian<qint32>(qint32(utf8.size()), p);
    std::memcpy(p + 4, utf8.constData(), size_t(utf8.size()));
}

void ArgMap::setValue(qint16 key, const QStringList &value)
{
    // Most lists are empty or hold plain ASCII: those are written straight
    // into the buffer, the others through their UTF-8 copies.
    qsizetype payloadSize = 4;
    bool ascii = true;
    for (const QString &s : value) {
        const qsizetype length = utf8LengthIfAscii(s);
        if (length < 0) {
            ascii = false;
            break;
        }
        payloadSize += 4 + length;
    }
    QList<QByteArray> utf8;
    if (!ascii) {
        // The loop above stopped partway, so its sum is dropped. A single non-ASCII string sends
        // the whole list through UTF-8, since one flag picks the branch for all elements.
        payloadSize = 4;
        utf8.reserve(value.size());
        for (const QString &s : value) {
            utf8.append(s.toUtf8());
            payloadSize += 4 + utf8.constLast().size();
        }
    }
    // The sum must match what the loop below writes byte for byte: "ab" and "c" need 4 + 6 + 5 =
    // 15.
    char *p = beginValue(key, Tag::StringList, payloadSize);
    qToLittleEndian<qint32>(qint32(value.size()), p);
    p += 4;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (ascii) {
            const QString &s = value.at(i);
            qToLittleEndian<qint32>(qint32(s.size()), p);
            writeAscii(s, p + 4);
            p += 4 + s.size();
        } else {
            const QByteArray &bytes = utf8.at(i);
            qToLittleEndian<qint32>(qint32(bytes.size()), p);
            std::memcpy(p + 4, bytes.constData(), size_t(bytes.size()));
            p += 4 + bytes.size();
        }
    }
}
