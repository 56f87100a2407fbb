#include "ArgList.h"

#include "ArgItemSizes.h"

#include <QtEndian>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

using Tag = ArgList::ValueType::Value;

constexpr qint64 kPrefixedHeaderSize = 5; // tag + int32 length or count
// Bytes a list that grows for a large item keeps free in front of its items:
// a frame's type code and header are written there once the list's bytes
// are taken, without another copy of the items.
constexpr qsizetype kFrontRoom = 32;
// A list holding no more than this (a request id, a few flags) when its
// first large item comes gets the room in front.
constexpr qsizetype kMaxBytesBeforeFrontRoom = 64;

const char *const kTypeNames[] = {
    "Invalid",     "Bool",          "Int8",        "UInt8",        "Int16",       "UInt16",
    "Int32",       "UInt32",        "Int64",       "UInt64",       "Float",       "Double",
    "Int8Vector",  "UInt8Vector",   "Int16Vector", "UInt16Vector", "Int32Vector", "UInt32Vector",
    "Int64Vector", "UInt64Vector",  "FloatVector", "DoubleVector", "ArgList",     "BitArray",
    "ByteArray",   "ByteArrayList", "String",      "StringList",   "Point",       "PointF",
    "Size",        "SizeF",         "Line",        "LineF",        "Rect",        "RectF",
};

using arg_item_sizes::fixedItemSize;

// Element size of the count-prefixed vectors (and of the byte-like items and
// nested lists, whose prefix is a byte length); 0 for every other tag.
constexpr qint64 prefixedElementSize(Tag tag)
{
    return tag == Tag::ArgList ? 1 : arg_item_sizes::flatElementSize(tag);
}

template<typename T>
T readLE(const char *p)
{
    return qFromLittleEndian<T>(p);
}

template<typename T>
void appendLE(QByteArray &data, T value)
{
    const qsizetype at = data.size();
    data.resize(at + qsizetype(sizeof(T)));
    qToLittleEndian<T>(value, data.data() + at);
}

// Validates bytes as a list in one pass, nested lists included. The walk is
// iterative: a stack holds the end of every nested list being walked, so
// hostile nesting depth costs heap, bounded by the input size, never stack.
bool walk(const char *bytes, qint64 size, QList<qint64> *offsets, qint64 *count = nullptr)
{
    std::vector<qint64> ends;
    qint64 limit = size;
    qint64 p = 0;
    for (;;) {
        if (p == limit) {
            if (ends.empty()) {
                return true;
            }
            ends.pop_back();
            limit = ends.empty() ? size : ends.back();
            continue;
        }
        if (ends.empty()) {
            if (offsets) {
                offsets->append(p);
            }
            if (count) {
                ++*count;
            }
        }
        const Tag tag = ArgList::ValueType::fromInt(qint8(bytes[p])).value();
        qint64 e;
        if (const qint64 fixed = fixedItemSize(tag)) {
            e = p + fixed;
        } else if (tag == Tag::StringList) {
            if (p + kPrefixedHeaderSize > limit) {
                return false;
            }
            const qint32 n = readLE<qint32>(bytes + p + 1);
            qint64 q = p + kPrefixedHeaderSize;
            for (qint32 i = 0; i < n; ++i) {
                if (q + 4 > limit) {
                    return false;
                }
                const qint32 length = readLE<qint32>(bytes + q);
                if (length < 0) {
                    return false;
                }
                q += 4 + qint64(length);
            }
            e = q;
        } else if (const qint64 elementSize = prefixedElementSize(tag)) {
            if (p + kPrefixedHeaderSize > limit) {
                return false;
            }
            const qint32 n = readLE<qint32>(bytes + p + 1);
            if (n < 0) {
                return false;
            }
            e = p + kPrefixedHeaderSize + elementSize * qint64(n);
            if (tag == Tag::ArgList) {
                if (e > limit) {
                    return false;
                }
                ends.push_back(e);
                limit = e;
                p += kPrefixedHeaderSize;
                continue;
            }
        } else {
            return false; // Invalid and the tags without a defined payload
        }
        if (e > limit) {
            return false;
        }
        p = e;
    }
}

// Whole size of the item at p, which must end by limit; -1 when it does not.
// Used on bytes that are already known to be a valid list.
qint64 itemSize(const char *bytes, qint64 p, qint64 limit)
{
    const Tag tag = ArgList::ValueType::fromInt(qint8(bytes[p])).value();
    qint64 e = -1;
    if (const qint64 fixed = fixedItemSize(tag)) {
        e = p + fixed;
    } else if (p + kPrefixedHeaderSize > limit) {
        return -1;
    } else if (tag == Tag::StringList) {
        const qint32 n = readLE<qint32>(bytes + p + 1);
        e = p + kPrefixedHeaderSize;
        for (qint32 i = 0; i < n; ++i) {
            if (e + 4 > limit) {
                return -1;
            }
            const qint32 length = readLE<qint32>(bytes + e);
            if (length < 0) {
                return -1;
            }
            e += 4 + qint64(length);
        }
    } else if (const qint64 elementSize = prefixedElementSize(tag)) {
        const qint32 n = readLE<qint32>(bytes + p + 1);
        if (n < 0) {
            return -1;
        }
        e = p + kPrefixedHeaderSize + elementSize * qint64(n);
    }
    return e < 0 || e > limit ? -1 : e - p;
}

// Positions of the items of bytes that are known to be a valid list; each
// nested list is skipped by its length, not walked.
QList<qint64> itemOffsets(const char *bytes, qint64 size)
{
    QList<qint64> offsets;
    for (qint64 p = 0; p < size;) {
        const qint64 itemBytes = itemSize(bytes, p, size);
        if (itemBytes <= 0) {
            break; // cannot happen in checked bytes
        }
        offsets.append(p);
        p += itemBytes;
    }
    return offsets;
}

template<typename T>
QString numberText(T value)
{
    if constexpr (std::is_floating_point_v<T>) {
        return QString::number(double(value), 'g', 6);
    } else {
        return QString::number(value);
    }
}

// "Int64Vector(10)[0, 1, 2 .. 7, 8, 9]": head, count, and at most the first
// and last three elements, each written by element(i).
template<typename Element>
QString vectorText(QLatin1String head, qsizetype n, Element element)
{
    QString text = head;
    text += QLatin1Char('(');
    text += QString::number(n);
    text += QLatin1String(")[");
    auto appendRange = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            if (i > from) {
                text += QLatin1String(", ");
            }
            text += element(i);
        }
    };
    if (n > 7) {
        appendRange(0, 3);
        text += QLatin1String(" .. ");
        appendRange(n - 3, n);
    } else {
        appendRange(0, n);
    }
    text += QLatin1Char(']');
    return text;
}

template<typename T>
QString vectorText(QLatin1String head, const QVector<T> &v)
{
    return vectorText(head, v.size(), [&](qsizetype i) { return numberText(v.at(i)); });
}

// One element of a little-endian vector payload; floats by their bits.
template<typename T>
T readElement(const char *p)
{
    if constexpr (std::is_same_v<T, float>) {
        const quint32 bits = readLE<quint32>(p);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    } else if constexpr (std::is_same_v<T, double>) {
        const quint64 bits = readLE<quint64>(p);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    } else {
        return readLE<T>(p);
    }
}

// The text of a count-prefixed vector payload, read in place: only the
// elements shown are touched, however long the vector is.
template<typename T>
QString payloadVectorText(QLatin1String head, const char *payload)
{
    const qint32 n = readLE<qint32>(payload);
    return vectorText(head, qsizetype(n), [payload](qsizetype i) {
        return numberText(readElement<T>(payload + 4 + i * qsizetype(sizeof(T))));
    });
}

template<typename T>
QVector<T> readVector(const char *payload)
{
    const qint32 n = readLE<qint32>(payload);
    QVector<T> v(n);
    if (n > 0) {
        qFromLittleEndian<T>(payload + 4, n, v.data());
    }
    return v;
}

} // namespace

ArgList::ValueType ArgList::ValueType::fromInt(int value)
{
    if (value >= 1 && value <= 35) {
        return ValueType(static_cast<Value>(value));
    }
    return ValueType(Invalid);
}

QString ArgList::ValueType::name() const
{
    const int v = int(m_value);
    if (v >= 0 && v <= 35) {
        return QLatin1String(kTypeNames[v]);
    }
    return QString::number(v);
}

bool ArgList::fromByteArray(const QByteArray &bytes, ArgList *out)
{
    QList<qint64> offsets;
    if (!walk(bytes.constData(), bytes.size(), &offsets)) {
        return false;
    }
    out->m_offsets = std::move(offsets);
    out->m_data = bytes;
    out->m_owner = QByteArray();
    return true;
}

qint64 ArgList::countItems(const char *bytes, qint64 size)
{
    qint64 count = 0;
    return walk(bytes, size, nullptr, &count) ? count : -1;
}

QByteArray ArgList::toByteArray() const
{
    // A view's m_data does not keep its bytes alive: hand out a copy.
    return isView() ? QByteArray(m_data.constData(), m_data.size()) : m_data;
}

void ArgList::detach()
{
    if (isView()) {
        m_data = QByteArray(m_data.constData(), m_data.size());
        m_owner = QByteArray();
    }
}

ArgList::ValueType ArgList::typeAt(qint64 index) const
{
    if (index < 0 || index >= m_offsets.size()) {
        return ValueType(ValueType::Invalid);
    }
    return ValueType::fromInt(qint8(m_data.at(m_offsets.at(index))));
}

qint64 ArgList::itemEnd(qint64 index) const
{
    return index + 1 < m_offsets.size() ? m_offsets.at(index + 1) : m_data.size();
}

bool ArgList::removeAt(qint64 index)
{
    if (index < 0 || index >= m_offsets.size()) {
        return false;
    }
    detach();
    const qint64 start = m_offsets.at(index);
    const qint64 size = itemEnd(index) - start;
    m_offsets.removeAt(index);
    for (qsizetype i = index; i < m_offsets.size(); ++i) {
        m_offsets[i] -= size;
    }
    m_data.remove(start, size);
    return true;
}

bool ArgList::removeLast()
{
    return removeAt(count() - 1);
}

const char *ArgList::payload(qint64 index, ValueType::Value tag) const
{
    if (index < 0 || index >= m_offsets.size()) {
        return nullptr;
    }
    const char *item = m_data.constData() + m_offsets.at(index);
    if (qint8(*item) != qint8(tag)) {
        return nullptr;
    }
    return item + 1;
}

void ArgList::beginItem(ValueType::Value tag, qsizetype payloadSize)
{
    detach();
    m_offsets.append(m_data.size());
    // Room for a large payload at once; small items rely on geometric growth.
    if (payloadSize > 4096 && m_data.capacity() - m_data.size() < payloadSize + 1) {
        const qsizetype needed = m_data.size() + 1 + payloadSize;
        if (m_data.size() <= kMaxBytesBeforeFrontRoom) {
            // The list's first large item: room in front of the items too.
            QByteArray grown;
            grown.reserve(kFrontRoom + needed);
            grown.append(kFrontRoom, '\0');
            grown.append(m_data);
            grown.append(char(tag));
            // Removing from the front of bytes nobody shares moves no bytes:
            // the room stays allocated in front of them.
            grown.remove(0, kFrontRoom);
            m_data = std::move(grown);
            return;
        }
        // Bytes with room in front would lose it to a reservation, and be
        // copied by each: appending grows them geometrically and keeps it.
        if (m_data.data_ptr().freeSpaceAtBegin() == 0) {
            m_data.reserve(needed);
        }
    }
    m_data.append(char(tag));
}

void ArgList::reserve(qsizetype bytes, qsizetype items)
{
    detach();
    m_data.reserve(m_data.size() + bytes);
    if (items > 0) {
        m_offsets.reserve(m_offsets.size() + items);
    }
}

void ArgList::addBool(bool value)
{
    beginItem(ValueType::Bool, 1);
    m_data.append(value ? '\1' : '\0');
}

void ArgList::addInt8(qint8 value)
{
    beginItem(ValueType::Int8, 1);
    m_data.append(char(value));
}

void ArgList::addInt16(qint16 value)
{
    beginItem(ValueType::Int16, 2);
    appendLE(m_data, value);
}

void ArgList::addUInt16(quint16 value)
{
    beginItem(ValueType::UInt16, 2);
    appendLE(m_data, value);
}

void ArgList::addInt32(qint32 value)
{
    beginItem(ValueType::Int32, 4);
    appendLE(m_data, value);
}

void ArgList::addUInt32(quint32 value)
{
    beginItem(ValueType::UInt32, 4);
    appendLE(m_data, value);
}

void ArgList::addInt64(qint64 value)
{
    beginItem(ValueType::Int64, 8);
    appendLE(m_data, value);
}

void ArgList::addDouble(double value)
{
    beginItem(ValueType::Double, 8);
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    appendLE(m_data, bits);
}

void ArgList::addInt16Vector(const QVector<qint16> &value)
{
    beginItem(ValueType::Int16Vector, 4 + value.size() * 2);
    appendLE(m_data, qint32(value.size()));
    const qsizetype at = m_data.size();
    m_data.resize(at + value.size() * 2);
    if (!value.isEmpty()) { // an empty vector's data may be null
        qToLittleEndian<qint16>(value.constData(), value.size(), m_data.data() + at);
    }
}

void ArgList::addInt64Vector(const QVector<qint64> &value)
{
    beginItem(ValueType::Int64Vector, 4 + value.size() * 8);
    appendLE(m_data, qint32(value.size()));
    const qsizetype at = m_data.size();
    m_data.resize(at + value.size() * 8);
    if (!value.isEmpty()) { // an empty vector's data may be null
        qToLittleEndian<qint64>(value.constData(), value.size(), m_data.data() + at);
    }
}

void ArgList::addArgList(const ArgList &value)
{
    // The value may be this very list, or a view into its buffer: hold on to
    // its bytes while this list grows.
    const ArgList source = value;
    addByteArray(source.m_data);
    m_data[m_offsets.last()] = char(ValueType::ArgList);
}

void ArgList::addByteArray(const QByteArray &value)
{
    beginItem(ValueType::ByteArray, 4 + value.size());
    appendLE(m_data, qint32(value.size()));
    m_data.append(value);
}

void ArgList::addString(const QString &value)
{
    addByteArray(value.toUtf8());
    m_data[m_offsets.last()] = char(ValueType::String);
}

void ArgList::addStringList(const QStringList &value)
{
    beginItem(ValueType::StringList, 4);
    appendLE(m_data, qint32(value.size()));
    for (const QString &s : value) {
        const QByteArray utf8 = s.toUtf8();
        appendLE(m_data, qint32(utf8.size()));
        m_data.append(utf8);
    }
}

void ArgList::addSize(const QSize &value)
{
    beginItem(ValueType::Size, 8);
    appendLE(m_data, qint32(value.width()));
    appendLE(m_data, qint32(value.height()));
}

bool ArgList::getBool(qint64 index, bool *value) const
{
    const char *p = payload(index, ValueType::Bool);
    if (!p) {
        return false;
    }
    *value = *p != 0;
    return true;
}

bool ArgList::getInt8(qint64 index, qint8 *value) const
{
    const char *p = payload(index, ValueType::Int8);
    if (!p) {
        return false;
    }
    *value = qint8(*p);
    return true;
}

#define QUORIX_ARGLIST_GET_NUMBER(Name, Type, Tag) \
    bool ArgList::get##Name(qint64 index, Type *value) const \
    { \
        const char *p = payload(index, ValueType::Tag); \
        if (!p) { \
            return false; \
        } \
        *value = readLE<Type>(p); \
        return true; \
    }

QUORIX_ARGLIST_GET_NUMBER(Int16, qint16, Int16)
QUORIX_ARGLIST_GET_NUMBER(UInt16, quint16, UInt16)
QUORIX_ARGLIST_GET_NUMBER(Int32, qint32, Int32)
QUORIX_ARGLIST_GET_NUMBER(UInt32, quint32, UInt32)
QUORIX_ARGLIST_GET_NUMBER(Int64, qint64, Int64)
#undef QUORIX_ARGLIST_GET_NUMBER

bool ArgList::getDouble(qint64 index, double *value) const
{
    const char *p = payload(index, ValueType::Double);
    if (!p) {
        return false;
    }
    const quint64 bits = readLE<quint64>(p);
    std::memcpy(value, &bits, sizeof bits);
    return true;
}

bool ArgList::getInt16Vector(qint64 index, QVector<qint16> *value) const
{
    const char *p = payload(index, ValueType::Int16Vector);
    if (!p) {
        return false;
    }
    *value = readVector<qint16>(p);
    return true;
}

bool ArgList::getInt64Vector(qint64 index, QVector<qint64> *value) const
{
    const char *p = payload(index, ValueType::Int64Vector);
    if (!p) {
        return false;
    }
    *value = readVector<qint64>(p);
    return true;
}

bool ArgList::getArgList(qint64 index, ArgList *value) const
{
    const char *p = payload(index, ValueType::ArgList);
    if (!p) {
        return false;
    }
    const qint32 length = readLE<qint32>(p);
    const char *nested = p + 4;
    // These bytes were checked, nested lists and all, when this list was
    // parsed or built; only the nested list's own item positions are found.
    ArgList result;
    result.m_offsets = itemOffsets(nested, length);
    // A view costs nothing but keeps the whole buffer alive, so it is taken
    // only when the nested list is at least half of that buffer. Descending
    // through many levels thus copies a few times at most, each copy at most
    // half as large as the one before.
    const QByteArray &buffer = isView() ? m_owner : m_data;
    const bool owning = buffer.capacity() > 0; // not raw data of the caller's
    if (owning && 2 * qint64(length) >= qint64(buffer.size())) {
        result.m_owner = buffer;
        result.m_data = QByteArray::fromRawData(nested, length);
    } else {
        result.m_data = QByteArray(nested, length);
    }
    *value = std::move(result);
    return true;
}

bool ArgList::getByteArray(qint64 index, QByteArray *value) const
{
    const char *p = payload(index, ValueType::ByteArray);
    if (!p) {
        return false;
    }
    *value = QByteArray(p + 4, readLE<qint32>(p));
    return true;
}

bool ArgList::getString(qint64 index, QString *value) const
{
    const char *p = payload(index, ValueType::String);
    if (!p) {
        return false;
    }
    *value = QString::fromUtf8(p + 4, readLE<qint32>(p));
    return true;
}

bool ArgList::getStringList(qint64 index, QStringList *value) const
{
    const char *p = payload(index, ValueType::StringList);
    if (!p) {
        return false;
    }
    const qint32 n = readLE<qint32>(p);
    value->clear();
    const char *q = p + 4;
    for (qint32 i = 0; i < n; ++i) {
        const qint32 length = readLE<qint32>(q);
        value->append(QString::fromUtf8(q + 4, length));
        q += 4 + length;
    }
    return true;
}

bool ArgList::getSize(qint64 index, QSize *value) const
{
    const char *p = payload(index, ValueType::Size);
    if (!p) {
        return false;
    }
    *value = QSize(readLE<qint32>(p), readLE<qint32>(p + 4));
    return true;
}

QString ArgList::int8VectorToString(const QVector<qint8> &v)
{
    return vectorText(QLatin1String("Int8Vector"), v);
}
QString ArgList::uint8VectorToString(const QVector<quint8> &v)
{
    return vectorText(QLatin1String("UInt8Vector"), v);
}
QString ArgList::int16VectorToString(const QVector<qint16> &v)
{
    return vectorText(QLatin1String("Int16Vector"), v);
}
QString ArgList::uint16VectorToString(const QVector<quint16> &v)
{
    return vectorText(QLatin1String("UInt16Vector"), v);
}
QString ArgList::int32VectorToString(const QVector<qint32> &v)
{
    return vectorText(QLatin1String("Int32Vector"), v);
}
QString ArgList::uint32VectorToString(const QVector<quint32> &v)
{
    return vectorText(QLatin1String("UInt32Vector"), v);
}
QString ArgList::int64VectorToString(const QVector<qint64> &v)
{
    return vectorText(QLatin1String("Int64Vector"), v);
}
QString ArgList::uint64VectorToString(const QVector<quint64> &v)
{
    return vectorText(QLatin1String("UInt64Vector"), v);
}
QString ArgList::floatVectorToString(const QVector<float> &v)
{
    return vectorText(QLatin1String("FloatVector"), v);
}
QString ArgList::doubleVectorToString(const QVector<double> &v)
{
    return vectorText(QLatin1String("DoubleVector"), v);
}

namespace {

// The text of one item, or of as much of it as a budget allows.
struct ItemText
{
    QString text;
    bool complete = true;
};

// A text of UTF-8 bytes when it fits into maxChars with `closing` characters
// after it; otherwise its beginning up to maxChars, never decoding more.
ItemText boundedUtf8(const char *utf8, qint32 length, qsizetype maxChars, qsizetype closing)
{
    if (qsizetype(length) + closing <= maxChars) {
        return {QString::fromUtf8(utf8, length), true};
    }
    // Each byte decodes to at most one UTF-16 unit.
    return {QString::fromUtf8(utf8, qMax<qsizetype>(0, maxChars)), false};
}

// A string of UTF-8 bytes for the debug text: whole when it is short, else
// its beginning (never a part of a character) and its length, so that one
// long text neither floods the line nor hides what follows it.
ItemText debugString(const char *utf8, qint32 length, qsizetype maxChars, qsizetype closing)
{
    if (length <= ArgList::kDebugStringLength) {
        return boundedUtf8(utf8, length, maxChars, closing);
    }
    qint32 shown = ArgList::kDebugStringLength;
    while (shown > 0 && (quint8(utf8[shown]) & 0xC0) == 0x80) {
        --shown;
    }
    const QString tail = QStringLiteral("... (%1 bytes)").arg(length);
    ItemText result = boundedUtf8(utf8, shown, maxChars - tail.size(), closing);
    if (result.complete) {
        result.text += tail;
    }
    return result;
}

// The text of one item that is not a nested list; item points at its tag.
// Only strings can be long; they are cut at maxChars and then incomplete.
ItemText leafItemText(const char *item, qsizetype maxChars)
{
    const ArgList::ValueType type = ArgList::ValueType::fromInt(qint8(*item));
    const QString name = type.name();
    const char *p = item + 1;
    switch (type.value()) {
    case Tag::Bool:
        return {name + (*p ? QLatin1String(":true") : QLatin1String(":false"))};
    case Tag::Int8:
        return {name + QLatin1Char(':') + QString::number(qint8(*p))};
    case Tag::UInt8:
        return {name + QLatin1Char(':') + QString::number(quint8(*p))};
    case Tag::Int16:
        return {name + QLatin1Char(':') + QString::number(readLE<qint16>(p))};
    case Tag::UInt16:
        return {name + QLatin1Char(':') + QString::number(readLE<quint16>(p))};
    case Tag::Int32:
        return {name + QLatin1Char(':') + QString::number(readLE<qint32>(p))};
    case Tag::UInt32:
        return {name + QLatin1Char(':') + QString::number(readLE<quint32>(p))};
    case Tag::Int64:
        return {name + QLatin1Char(':') + QString::number(readLE<qint64>(p))};
    case Tag::UInt64:
        return {name + QLatin1Char(':') + QString::number(readLE<quint64>(p))};
    case Tag::Float:
        return {name + QLatin1Char(':') + numberText(readElement<float>(p))};
    case Tag::Double:
        return {name + QLatin1Char(':') + numberText(readElement<double>(p))};
    case Tag::Int8Vector:
        return {payloadVectorText<qint8>(QLatin1String("Int8Vector"), p)};
    case Tag::UInt8Vector:
        return {payloadVectorText<quint8>(QLatin1String("UInt8Vector"), p)};
    case Tag::Int16Vector:
        return {payloadVectorText<qint16>(QLatin1String("Int16Vector"), p)};
    case Tag::UInt16Vector:
        return {payloadVectorText<quint16>(QLatin1String("UInt16Vector"), p)};
    case Tag::Int32Vector:
        return {payloadVectorText<qint32>(QLatin1String("Int32Vector"), p)};
    case Tag::UInt32Vector:
        return {payloadVectorText<quint32>(QLatin1String("UInt32Vector"), p)};
    case Tag::Int64Vector:
        return {payloadVectorText<qint64>(QLatin1String("Int64Vector"), p)};
    case Tag::UInt64Vector:
        return {payloadVectorText<quint64>(QLatin1String("UInt64Vector"), p)};
    case Tag::FloatVector:
        return {payloadVectorText<float>(QLatin1String("FloatVector"), p)};
    case Tag::DoubleVector:
        return {payloadVectorText<double>(QLatin1String("DoubleVector"), p)};
    case Tag::ByteArray:
        // The bytes as signed numbers, like an Int8 vector.
        return {payloadVectorText<qint8>(QLatin1String("ByteArray"), p)};
    case Tag::String: {
        const QString head = name + QLatin1Char('[');
        ItemText value = debugString(p + 4, readLE<qint32>(p), maxChars - head.size(), 1);
        value.text.prepend(head);
        if (value.complete) {
            value.text += QLatin1Char(']');
        }
        return value;
    }
    case Tag::StringList: {
        ItemText result {name + QLatin1Char('[')};
        const qint32 n = readLE<qint32>(p);
        const char *q = p + 4;
        for (qint32 i = 0; i < n; ++i) {
            if (i > 0) {
                result.text += QLatin1String(", ");
            }
            const qint32 length = readLE<qint32>(q);
            const ItemText string = debugString(q + 4, length, maxChars - result.text.size(), 1);
            result.text += string.text;
            if (!string.complete) {
                result.complete = false;
                return result;
            }
            q += 4 + length;
        }
        result.text += QLatin1Char(']');
        return result;
    }
    case Tag::Point:
    case Tag::Size:
        return {name + QLatin1Char('[') + QString::number(readLE<qint32>(p)) + QLatin1String(", ")
                + QString::number(readLE<qint32>(p + 4)) + QLatin1Char(']')};
    case Tag::Rect:
        return {name + QLatin1Char('[') + QString::number(readLE<qint32>(p)) + QLatin1String(", ")
                + QString::number(readLE<qint32>(p + 4)) + QLatin1String(", ")
                + QString::number(readLE<qint32>(p + 8)) + QLatin1Char('x')
                + QString::number(readLE<qint32>(p + 12)) + QLatin1Char(']')};
    default:
        return {name + QLatin1String(":?")};
    }
}

// "... 12 items and 34 bytes left out": every item from position p on, at
// any depth, counted without making its text.
QString leftOutText(const char *bytes, qint64 p, qint64 size)
{
    qint64 items = 0;
    for (qint64 q = p; q < size; ++items) {
        const qint64 itemBytes = itemSize(bytes, q, size);
        if (itemBytes <= 0) {
            break; // cannot happen in checked bytes
        }
        // A nested list's items follow its header and are counted one by one.
        q += qint8(bytes[q]) == qint8(Tag::ArgList) ? kPrefixedHeaderSize : itemBytes;
    }
    return QStringLiteral("... %1 items and %2 bytes left out").arg(items).arg(size - p);
}

} // namespace

QString ArgList::toString() const
{
    return toString(QList<qint64>());
}

// Nested lists are printed inline with an explicit stack of their ends, not by
// recursion: a peer's bytes may nest as deeply as a frame allows, and the
// text is made exactly when such bytes are logged as wrong. For the same
// reason the text has a budget: a frame full of small items would otherwise
// make a text dozens of times its own size.
QString ArgList::toString(const QList<qint64> &secretIndexes, Hiding hiding) const
{
    const char *bytes = m_data.constData();
    const qint64 size = m_data.size();
    std::vector<qint64> outerLimits;
    qint64 limit = size;
    qint64 p = 0;
    qint64 index = 0; // of the next item of this list itself
    bool first = true;
    QString text = QStringLiteral("ArgList[");
    const qsizetype textEnd = text.size() + kDebugTextBudget;
    for (;;) {
        if (p >= limit) {
            text += QLatin1Char(']');
            if (outerLimits.empty()) {
                return text;
            }
            p = limit;
            limit = outerLimits.back();
            outerLimits.pop_back();
            first = false;
            continue;
        }
        const QLatin1String separator(first ? "" : ", ");
        first = false;
        const qsizetype room = textEnd - text.size() - separator.size();
        const bool topLevel = outerLimits.empty();
        const qint64 itemBytes = itemSize(bytes, p, limit);
        const Tag tag = ValueType::fromInt(qint8(bytes[p])).value();
        const bool secret = (topLevel && secretIndexes.contains(index++))
            || (hiding == Hiding::VariableItems && tag != Tag::ArgList && fixedItemSize(tag) == 0);
        const bool opensList = itemBytes >= 0 && !secret && tag == Tag::ArgList;
        ItemText item;
        if (itemBytes < 0) {
            // Cannot happen in a list built by the add operations or parsed.
            const bool shownAsValue = (fixedItemSize(tag) > 0 && tag != Tag::Point
                                       && tag != Tag::Size && tag != Tag::Rect)
                || (fixedItemSize(tag) == 0 && prefixedElementSize(tag) == 0
                    && tag != Tag::StringList);
            item.text = ValueType(tag).name()
                + (shownAsValue ? QLatin1String(":?") : QLatin1String("[?]"));
        } else if (secret) {
            // Only the type and the size of the item's encoded payload.
            item.text = ValueType(tag).name() + QLatin1String("[hidden:")
                + QString::number(itemBytes - 1) + QLatin1Char(']');
        } else if (opensList) {
            item.text = QStringLiteral("ArgList[");
        } else {
            item = leafItemText(bytes + p, room);
        }
        if (!item.complete || item.text.size() > room) {
            // Out of budget: a text shows its beginning, anything else goes
            // whole; then what is left, and every list still open is closed.
            text += separator;
            if (tag == Tag::String || tag == Tag::StringList) {
                text += item.text.left(qMax<qsizetype>(0, room));
                if (text.size() > 0 && text.back().isHighSurrogate()) {
                    text.chop(1);
                }
                text += QLatin1Char(' ');
            }
            text += leftOutText(bytes, p, size);
            text += QString(qsizetype(outerLimits.size()) + 1, QLatin1Char(']'));
            return text;
        }
        text += separator;
        text += item.text;
        if (itemBytes < 0) {
            p = limit;
        } else if (opensList) {
            outerLimits.push_back(limit);
            limit = p + itemBytes;
            p += kPrefixedHeaderSize;
            first = true;
        } else {
            p += itemBytes;
        }
    }
}
