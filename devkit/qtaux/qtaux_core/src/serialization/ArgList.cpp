#include "ArgList.h"

#include <QtEndian>
#include <cstring>
#include <vector>

namespace {

using Tag = ArgList::ValueType::Value;

constexpr qint64 kPrefixedHeaderSize = 5; // tag + int32 length or count

const char *const kTypeNames[] = {
    "Invalid",     "Bool",          "Int8",        "UInt8",        "Int16",       "UInt16",
    "Int32",       "UInt32",        "Int64",       "UInt64",       "Float",       "Double",
    "Int8Vector",  "UInt8Vector",   "Int16Vector", "UInt16Vector", "Int32Vector", "UInt32Vector",
    "Int64Vector", "UInt64Vector",  "FloatVector", "DoubleVector", "ArgList",     "BitArray",
    "ByteArray",   "ByteArrayList", "String",      "StringList",   "Point",       "PointF",
    "Size",        "SizeF",         "Line",        "LineF",        "Rect",        "RectF",
};

// Whole size of the fixed-size items, tag included; 0 for every other tag.
constexpr qint64 fixedItemSize(Tag tag)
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

// Element size of the count-prefixed vectors (and of the byte-like items,
// whose prefix is a byte length); 0 for every other tag.
constexpr qint64 prefixedElementSize(Tag tag)
{
    switch (tag) {
    case Tag::Int8Vector:
    case Tag::UInt8Vector:
    case Tag::ByteArray:
    case Tag::String:
    case Tag::ArgList:
        return 1;
    case Tag::Int16Vector:
    case Tag::UInt16Vector:
        return 2;
    case Tag::Int32Vector:
    case Tag::UInt32Vector:
    case Tag::FloatVector:
        return 4;
    case Tag::Int64Vector:
    case Tag::UInt64Vector:
    case Tag::DoubleVector:
        return 8;
    default:
        return 0;
    }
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
bool walk(const char *bytes, qint64 size, QList<qint64> *offsets)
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
        if (ends.empty() && offsets) {
            offsets->append(p);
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

template<typename T>
QString numberText(T value)
{
    if constexpr (std::is_floating_point_v<T>) {
        return QString::number(double(value), 'g', 6);
    } else {
        return QString::number(value);
    }
}

template<typename T>
QString vectorText(const char *name, const QVector<T> &v)
{
    QString text = QLatin1String(name);
    text += QLatin1String("Vector(");
    text += QString::number(v.size());
    text += QLatin1String(")[");
    const qsizetype n = v.size();
    auto appendRange = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            if (i > from) {
                text += QLatin1String(", ");
            }
            text += numberText(v.at(i));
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
    return true;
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
    m_offsets.append(m_data.size());
    // Room for a large payload at once; small items rely on geometric growth.
    if (payloadSize > 4096 && m_data.capacity() - m_data.size() < payloadSize + 1) {
        m_data.reserve(m_data.size() + 1 + payloadSize);
    }
    m_data.append(char(tag));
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
    addByteArray(value.m_data);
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
    const QByteArray nested(p + 4, readLE<qint32>(p));
    return fromByteArray(nested, value);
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
    return vectorText("Int8", v);
}
QString ArgList::uint8VectorToString(const QVector<quint8> &v)
{
    return vectorText("UInt8", v);
}
QString ArgList::int16VectorToString(const QVector<qint16> &v)
{
    return vectorText("Int16", v);
}
QString ArgList::uint16VectorToString(const QVector<quint16> &v)
{
    return vectorText("UInt16", v);
}
QString ArgList::int32VectorToString(const QVector<qint32> &v)
{
    return vectorText("Int32", v);
}
QString ArgList::uint32VectorToString(const QVector<quint32> &v)
{
    return vectorText("UInt32", v);
}
QString ArgList::int64VectorToString(const QVector<qint64> &v)
{
    return vectorText("Int64", v);
}
QString ArgList::uint64VectorToString(const QVector<quint64> &v)
{
    return vectorText("UInt64", v);
}
QString ArgList::floatVectorToString(const QVector<float> &v)
{
    return vectorText("Float", v);
}
QString ArgList::doubleVectorToString(const QVector<double> &v)
{
    return vectorText("Double", v);
}

namespace {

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

// The text of one item that is not a nested list; item points at its tag.
QString leafItemText(const char *item)
{
    const ArgList::ValueType type = ArgList::ValueType::fromInt(qint8(*item));
    const QString name = type.name();
    const char *p = item + 1;
    switch (type.value()) {
    case Tag::Bool:
        return name + (*p ? QLatin1String(":true") : QLatin1String(":false"));
    case Tag::Int8:
        return name + QLatin1Char(':') + QString::number(qint8(*p));
    case Tag::UInt8:
        return name + QLatin1Char(':') + QString::number(quint8(*p));
    case Tag::Int16:
        return name + QLatin1Char(':') + QString::number(readLE<qint16>(p));
    case Tag::UInt16:
        return name + QLatin1Char(':') + QString::number(readLE<quint16>(p));
    case Tag::Int32:
        return name + QLatin1Char(':') + QString::number(readLE<qint32>(p));
    case Tag::UInt32:
        return name + QLatin1Char(':') + QString::number(readLE<quint32>(p));
    case Tag::Int64:
        return name + QLatin1Char(':') + QString::number(readLE<qint64>(p));
    case Tag::UInt64:
        return name + QLatin1Char(':') + QString::number(readLE<quint64>(p));
    case Tag::Float: {
        const quint32 bits = readLE<quint32>(p);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return name + QLatin1Char(':') + numberText(f);
    }
    case Tag::Double: {
        const quint64 bits = readLE<quint64>(p);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return name + QLatin1Char(':') + numberText(d);
    }
    case Tag::Int8Vector:
        return ArgList::int8VectorToString(readVector<qint8>(p));
    case Tag::UInt8Vector:
        return ArgList::uint8VectorToString(readVector<quint8>(p));
    case Tag::Int16Vector:
        return ArgList::int16VectorToString(readVector<qint16>(p));
    case Tag::UInt16Vector:
        return ArgList::uint16VectorToString(readVector<quint16>(p));
    case Tag::Int32Vector:
        return ArgList::int32VectorToString(readVector<qint32>(p));
    case Tag::UInt32Vector:
        return ArgList::uint32VectorToString(readVector<quint32>(p));
    case Tag::Int64Vector:
        return ArgList::int64VectorToString(readVector<qint64>(p));
    case Tag::UInt64Vector:
        return ArgList::uint64VectorToString(readVector<quint64>(p));
    case Tag::FloatVector: {
        QVector<float> v(readLE<qint32>(p));
        for (qsizetype i = 0; i < v.size(); ++i) {
            const quint32 bits = readLE<quint32>(p + 4 + 4 * i);
            std::memcpy(&v[i], &bits, sizeof bits);
        }
        return ArgList::floatVectorToString(v);
    }
    case Tag::DoubleVector: {
        QVector<double> v(readLE<qint32>(p));
        for (qsizetype i = 0; i < v.size(); ++i) {
            const quint64 bits = readLE<quint64>(p + 4 + 8 * i);
            std::memcpy(&v[i], &bits, sizeof bits);
        }
        return ArgList::doubleVectorToString(v);
    }
    case Tag::ByteArray: {
        const qint32 n = readLE<qint32>(p);
        QVector<qint8> bytes(n);
        if (n > 0) {
            std::memcpy(bytes.data(), p + 4, size_t(n));
        }
        return QLatin1String("ByteArray") + ArgList::int8VectorToString(bytes).mid(10);
    }
    case Tag::String:
        return name + QLatin1Char('[') + QString::fromUtf8(p + 4, readLE<qint32>(p))
            + QLatin1Char(']');
    case Tag::StringList: {
        QStringList strings;
        const qint32 n = readLE<qint32>(p);
        const char *q = p + 4;
        for (qint32 i = 0; i < n; ++i) {
            const qint32 length = readLE<qint32>(q);
            strings.append(QString::fromUtf8(q + 4, length));
            q += 4 + length;
        }
        return name + QLatin1Char('[') + strings.join(QLatin1String(", ")) + QLatin1Char(']');
    }
    case Tag::Point:
    case Tag::Size:
        return name + QLatin1Char('[') + QString::number(readLE<qint32>(p)) + QLatin1String(", ")
            + QString::number(readLE<qint32>(p + 4)) + QLatin1Char(']');
    case Tag::Rect:
        return name + QLatin1Char('[') + QString::number(readLE<qint32>(p)) + QLatin1String(", ")
            + QString::number(readLE<qint32>(p + 4)) + QLatin1String(", ")
            + QString::number(readLE<qint32>(p + 8)) + QLatin1Char('x')
            + QString::number(readLE<qint32>(p + 12)) + QLatin1Char(']');
    default:
        return name + QLatin1String(":?");
    }
}

} // namespace

QString ArgList::toString() const
{
    return toString(QList<qint64>());
}

// Nested lists are printed inline with an explicit stack of their ends, not by
// recursion: a peer's bytes may nest as deeply as a frame allows, and the
// text is made exactly when such bytes are logged as wrong.
QString ArgList::toString(const QList<qint64> &secretIndexes) const
{
    const char *bytes = m_data.constData();
    std::vector<qint64> outerLimits;
    qint64 limit = m_data.size();
    qint64 p = 0;
    qint64 index = 0; // of the next item of this list itself
    bool first = true;
    QString text = QStringLiteral("ArgList[");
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
        if (!first) {
            text += QLatin1String(", ");
        }
        first = false;
        const bool topLevel = outerLimits.empty();
        const qint64 size = itemSize(bytes, p, limit);
        if (size < 0) {
            // Cannot happen in a list built by the add operations or parsed.
            const ValueType type = ValueType::fromInt(qint8(bytes[p]));
            const Tag tag = type.value();
            const bool shownAsValue = (fixedItemSize(tag) > 0 && tag != Tag::Point
                                       && tag != Tag::Size && tag != Tag::Rect)
                || (fixedItemSize(tag) == 0 && prefixedElementSize(tag) == 0
                    && tag != Tag::StringList);
            text += type.name() + (shownAsValue ? QLatin1String(":?") : QLatin1String("[?]"));
            p = limit;
            continue;
        }
        if (topLevel && secretIndexes.contains(index++)) {
            // Only the type and the size of the item's encoded payload.
            text += ValueType::fromInt(qint8(bytes[p])).name() + QLatin1String("[hidden:")
                + QString::number(size - 1) + QLatin1Char(']');
        } else if (qint8(bytes[p]) == qint8(ValueType::ArgList)) {
            text += QLatin1String("ArgList[");
            outerLimits.push_back(limit);
            limit = p + size;
            p += kPrefixedHeaderSize;
            first = true;
            continue;
        } else {
            text += leafItemText(bytes + p);
        }
        p += size;
    }
}
