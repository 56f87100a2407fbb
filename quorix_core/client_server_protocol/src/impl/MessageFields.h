#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <concepts>
#include <tuple>
#include <type_traits>

#include "prime/HostPort.h"
#include "serialization/ArgList.h"

// How one member of a message travels and prints. A message class lists its
// members in wire order as Field<&Class::m_member>{...} in its constexpr
// fields(); MessageCodec builds reading, writing, debug text and a sample
// from that list.
namespace client_server_protocol_impl {

// Sequential reads over a list: each read takes the next item when its tag
// matches; the first miss stores the error text and every later read fails.
class ArgCursor
{
public:
    explicit ArgCursor(const ArgList &args)
        : m_args(args)
    { }

    bool hasError() const { return !m_errorText.isEmpty(); }
    bool hasNext() const { return !hasError() && m_nextIndex < m_args.count(); }
    const QString &errorText() const { return m_errorText; }
    qint64 nextIndex() const { return m_nextIndex; }
    const ArgList &args() const { return m_args; }

    // Takes the next item with getter, or fails with the reader's text.
    template<typename T, typename Getter>
    bool take(Getter getter, const char *typeName, T *value)
    {
        if (hasError()) {
            return false;
        }
        if ((m_args.*getter)(m_nextIndex, value)) {
            ++m_nextIndex;
            return true;
        }
        m_errorText = QStringLiteral("Cannot read ") + QLatin1String(typeName)
            + QStringLiteral(" by index ") + QString::number(m_nextIndex);
        return false;
    }

private:
    const ArgList &m_args;
    qint64 m_nextIndex = 0;
    QString m_errorText;
};

// A codec of a field type: the wire items it takes (kItems), its raw form
// as got from the list, the conversion of the raw form (a failure fails the
// message), and the writer.
//     using Value; using Raw; static constexpr int kItems;
//     static bool get(const ArgList &, qint64 index, Raw *);
//     static bool take(ArgCursor &, Raw *);
//     static bool convert(const Raw &, Value *);
//     static void write(ArgList &, const Value &);

template<typename T, bool (ArgList::*Get)(qint64, T *) const, auto Add, const char *TypeName>
struct ItemCodec
{
    using Value = T;
    using Raw = T;
    static constexpr int kItems = 1;
    static bool get(const ArgList &args, qint64 index, Raw *raw) { return (args.*Get)(index, raw); }
    static bool take(ArgCursor &cursor, Raw *raw) { return cursor.take(Get, TypeName, raw); }
    static bool convert(const Raw &raw, Value *value)
    {
        *value = raw;
        return true;
    }
    static void write(ArgList &args, const Value &value) { (args.*Add)(value); }
};

namespace type_names {
inline constexpr char kBool[] = "bool";
inline constexpr char kInt8[] = "qint8";
inline constexpr char kInt16[] = "qint16";
inline constexpr char kUInt16[] = "quint16";
inline constexpr char kInt32[] = "qint32";
inline constexpr char kUInt32[] = "quint32";
inline constexpr char kInt64[] = "qint64";
inline constexpr char kDouble[] = "double";
inline constexpr char kInt16Vector[] = "QVector<qint16>";
inline constexpr char kInt64Vector[] = "QVector<qint64>";
inline constexpr char kByteArray[] = "QByteArray";
inline constexpr char kString[] = "QString";
inline constexpr char kStringList[] = "QStringList";
inline constexpr char kSize[] = "QSize";
} // namespace type_names

using BoolCodec = ItemCodec<bool, &ArgList::getBool, &ArgList::addBool, type_names::kBool>;
using Int8Codec = ItemCodec<qint8, &ArgList::getInt8, &ArgList::addInt8, type_names::kInt8>;
using Int16Codec = ItemCodec<qint16, &ArgList::getInt16, &ArgList::addInt16, type_names::kInt16>;
using UInt16Codec
    = ItemCodec<quint16, &ArgList::getUInt16, &ArgList::addUInt16, type_names::kUInt16>;
using Int32Codec = ItemCodec<qint32, &ArgList::getInt32, &ArgList::addInt32, type_names::kInt32>;
using UInt32Codec
    = ItemCodec<quint32, &ArgList::getUInt32, &ArgList::addUInt32, type_names::kUInt32>;
using Int64Codec = ItemCodec<qint64, &ArgList::getInt64, &ArgList::addInt64, type_names::kInt64>;
using DoubleCodec
    = ItemCodec<double, &ArgList::getDouble, &ArgList::addDouble, type_names::kDouble>;
using Int16VectorCodec = ItemCodec<QVector<qint16>, &ArgList::getInt16Vector,
                                   &ArgList::addInt16Vector, type_names::kInt16Vector>;
using Int64VectorCodec = ItemCodec<QVector<qint64>, &ArgList::getInt64Vector,
                                   &ArgList::addInt64Vector, type_names::kInt64Vector>;
using ByteArrayCodec
    = ItemCodec<QByteArray, &ArgList::getByteArray, &ArgList::addByteArray, type_names::kByteArray>;
using StringCodec
    = ItemCodec<QString, &ArgList::getString, &ArgList::addString, type_names::kString>;
using StringListCodec = ItemCodec<QStringList, &ArgList::getStringList, &ArgList::addStringList,
                                  type_names::kStringList>;
using SizeCodec = ItemCodec<QSize, &ArgList::getSize, &ArgList::addSize, type_names::kSize>;

// An enumeration class written as its number, one byte or two, and read back
// through its fromInt (which logs an unknown number and gives its fallback;
// the message still reads).
template<typename E, typename IntCodec>
struct EnumCodec
{
    using Value = E;
    using Raw = typename IntCodec::Raw;
    static constexpr int kItems = 1;
    static bool get(const ArgList &args, qint64 index, Raw *raw)
    {
        return IntCodec::get(args, index, raw);
    }
    static bool take(ArgCursor &cursor, Raw *raw) { return IntCodec::take(cursor, raw); }
    static bool convert(const Raw &raw, Value *value)
    {
        *value = E::fromInt(raw);
        return true;
    }
    static void write(ArgList &args, const Value &value)
    {
        IntCodec::write(args, Raw(value.value()));
    }
};

// A nested value in a ByteArray item, in the form of a serializer class:
//     static QByteArray toByteArray(const T &);
//     static bool fromByteArray(const QByteArray &, T *);
template<typename T, typename Serializer>
struct SerializerCodec
{
    using Value = T;
    using Raw = QByteArray;
    static constexpr int kItems = 1;
    static bool get(const ArgList &args, qint64 index, Raw *raw)
    {
        return ByteArrayCodec::get(args, index, raw);
    }
    static bool take(ArgCursor &cursor, Raw *raw) { return ByteArrayCodec::take(cursor, raw); }
    static bool convert(const Raw &raw, Value *value)
    {
        return Serializer::fromByteArray(raw, value);
    }
    static void write(ArgList &args, const Value &value)
    {
        args.addByteArray(Serializer::toByteArray(value));
    }
    // What a record holding a secret shows of itself.
    static qsizetype byteSize(const Value &value) { return Serializer::toByteArray(value).size(); }
};

// The entity's own byte form as a serializer: toByteArray() and either
// static T fromByteArray(bytes), which never fails, or static bool
// fromByteArray(bytes, T *).
template<typename T>
struct OwnFormSerializer
{
    static QByteArray toByteArray(const T &value) { return value.toByteArray(); }
    static bool fromByteArray(const QByteArray &bytes, T *value)
    {
        if constexpr (requires {
                          {
                              T::fromByteArray(bytes, value)
                              } -> std::same_as<bool>;
                      }) {
            return T::fromByteArray(bytes, value);
        } else {
            *value = T::fromByteArray(bytes);
            return true;
        }
    }
};

template<typename T>
using OwnFormCodec = SerializerCodec<T, OwnFormSerializer<T>>;

// A host and a port as two items, String then UInt16.
struct HostPortCodec
{
    using Value = HostPort;
    struct Raw
    {
        QString host;
        quint16 port = 0;
    };
    static constexpr int kItems = 2;
    static bool get(const ArgList &args, qint64 index, Raw *raw)
    {
        return args.getString(index, &raw->host) && args.getUInt16(index + 1, &raw->port);
    }
    static bool take(ArgCursor &cursor, Raw *raw)
    {
        return StringCodec::take(cursor, &raw->host) && UInt16Codec::take(cursor, &raw->port);
    }
    static bool convert(const Raw &raw, Value *value)
    {
        *value = HostPort(raw.host, raw.port);
        return true;
    }
    static void write(ArgList &args, const Value &value)
    {
        args.addString(value.host());
        args.addUInt16(value.port());
    }
};

template<typename E>
concept EnumerationClass = requires(const E &e)
{
    E::fromInt(0);
    e.value();
    e.name();
};

// The codec a member type travels with unless its field names another.
template<typename T>
struct DefaultCodecOf;

template<>
struct DefaultCodecOf<bool>
{
    using type = BoolCodec;
};
template<>
struct DefaultCodecOf<qint8>
{
    using type = Int8Codec;
};
template<>
struct DefaultCodecOf<qint16>
{
    using type = Int16Codec;
};
template<>
struct DefaultCodecOf<quint16>
{
    using type = UInt16Codec;
};
template<>
struct DefaultCodecOf<qint32>
{
    using type = Int32Codec;
};
template<>
struct DefaultCodecOf<quint32>
{
    using type = UInt32Codec;
};
template<>
struct DefaultCodecOf<qint64>
{
    using type = Int64Codec;
};
template<>
struct DefaultCodecOf<double>
{
    using type = DoubleCodec;
};
template<>
struct DefaultCodecOf<QVector<qint16>>
{
    using type = Int16VectorCodec;
};
template<>
struct DefaultCodecOf<QVector<qint64>>
{
    using type = Int64VectorCodec;
};
template<>
struct DefaultCodecOf<QByteArray>
{
    using type = ByteArrayCodec;
};
template<>
struct DefaultCodecOf<QString>
{
    using type = StringCodec;
};
template<>
struct DefaultCodecOf<QStringList>
{
    using type = StringListCodec;
};
template<>
struct DefaultCodecOf<QSize>
{
    using type = SizeCodec;
};
template<>
struct DefaultCodecOf<HostPort>
{
    using type = HostPortCodec;
};

// Enumeration classes: the width of their number.
template<EnumerationClass E>
struct DefaultCodecOf<E>
{
    static_assert(sizeof(typename E::Value) <= 2, "enumerations travel as Int8 or Int16");
    using type
        = EnumCodec<E, std::conditional_t<sizeof(typename E::Value) == 1, Int8Codec, Int16Codec>>;
};

// Entities with their own byte form.
template<typename T>
requires(!EnumerationClass<T>) && requires(const T &t, const QByteArray &b)
{
    {
        t.toByteArray()
        } -> std::same_as<QByteArray>;
    T::fromByteArray(b);
}
struct DefaultCodecOf<T>
{
    using type = OwnFormCodec<T>;
};

template<typename T>
using DefaultCodec = typename DefaultCodecOf<T>::type;

// What the debug text shows of a field. The label says how: "m_x" for
// Value, "m_x.name()" for Name, "m_x.toString()" for ToString, "m_x.size()"
// (or ".length()", ".count()") for Size.
enum class Print {
    Value,
    Name,
    ToString,
    Size,
    Hex,
    None,
};

// When an optional trailing field is on the wire. A class reading by index
// tests the item count; a sequential one tests whether an item is left.
struct Presence
{
    enum Kind {
        Always,
        CountAtLeast,
        CountExactly,
        HasNext,
    };
    Kind kind = Always;
    int count = 0;
};

inline constexpr Presence whenCountAtLeast(int count)
{
    return {Presence::CountAtLeast, count};
}
inline constexpr Presence whenCountExactly(int count)
{
    return {Presence::CountExactly, count};
}
inline constexpr Presence whenNext()
{
    return {Presence::HasNext, 0};
}

template<typename>
struct MemberPointerTraits;

template<typename C, typename T>
struct MemberPointerTraits<T C::*>
{
    using Class = C;
    using Type = T;
};

// One member on the wire. A sensitive member (password, session id, key,
// token, code, or a record holding one) shows its length only, and its
// items show their type and size only in the logs of a failed read.
template<auto Member,
         typename CodecT = DefaultCodec<typename MemberPointerTraits<decltype(Member)>::Type>>
struct Field
{
    using Class = typename MemberPointerTraits<decltype(Member)>::Class;
    using Type = typename MemberPointerTraits<decltype(Member)>::Type;
    using Codec = CodecT;
    static constexpr auto kMember = Member;
    static_assert(std::is_same_v<typename Codec::Value, Type>, "codec of another type");

    const char *label;
    Print print = Print::Value;
    Presence presence = {};
    bool sensitive = false;
};

// What comes before a class's own fields.
enum class Head {
    Request, // Int32 requestId
    Response, // Int32 requestId, ByteArray error
    ResponseWithoutError, // Int32 requestId; the error is always NoError
    None, // events, broadcasts, commands
};

enum class Reading {
    // All items are got by position first, then nested values convert.
    ByIndex,
    // Items are read in order, each nested value converting as it is read.
    Sequential,
};

// A class's traits: its head, its reading style and the form of its debug
// text.
struct MessageTraits
{
    Head head = Head::None;
    Reading reading = Reading::ByIndex;
    // Label of the null flag; null for a text without it.
    const char *nullLabel = "m_isNull";
    // Label of the request id; null for a text without it.
    const char *requestIdLabel = "requestId()";
    bool printsError = true;
    // False when what the class writes does not read back to the same bytes.
    bool reencodesStably = true;
};

inline constexpr MessageTraits requestTraits(Reading reading)
{
    return {.head = Head::Request, .reading = reading};
}
inline constexpr MessageTraits responseTraits(Reading reading)
{
    return {.head = Head::Response, .reading = reading};
}
inline constexpr MessageTraits eventTraits(Reading reading)
{
    return {.head = Head::None, .reading = reading, .requestIdLabel = nullptr};
}

} // namespace client_server_protocol_impl
