#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>

#include "CreatePrivateRoomResponse.h"
#include "LogCapture.h"
#include "NetworkMessage.h"
#include "ProtocolTestPrinters.h"
#include "impl/MessageCodec.h"
#include "serialization/ArgList.h"

// Checks that hold for every message class, driven by its field table; no
// class needs code of its own here.
namespace message_checks {

using client_server_protocol::NetworkMessage;
using client_server_protocol_impl::MessageCodec;

// The ends of the payload's items, found by parsing growing prefixes.
inline QList<qsizetype> itemEnds(const QByteArray &payload)
{
    QList<qsizetype> ends;
    for (qsizetype n = 1; n <= payload.size(); ++n) {
        ArgList list;
        if (ArgList::fromByteArray(payload.left(n), &list)) {
            ends.append(n);
        }
    }
    return ends;
}

// Another tag whose payload has the same shape, so that the bytes still
// parse; -1 when there is none.
inline int sameShapeTag(int tag)
{
    switch (tag) {
    case ArgList::ValueType::Bool:
        return ArgList::ValueType::Int8;
    case ArgList::ValueType::Int8:
        return ArgList::ValueType::UInt8;
    case ArgList::ValueType::Int16:
        return ArgList::ValueType::UInt16;
    case ArgList::ValueType::UInt16:
        return ArgList::ValueType::Int16;
    case ArgList::ValueType::Int32:
        return ArgList::ValueType::UInt32;
    case ArgList::ValueType::UInt32:
        return ArgList::ValueType::Int32;
    case ArgList::ValueType::Int64:
        return ArgList::ValueType::UInt64;
    case ArgList::ValueType::Double:
        return ArgList::ValueType::Int64;
    case ArgList::ValueType::Int16Vector:
        return ArgList::ValueType::UInt16Vector;
    case ArgList::ValueType::Int64Vector:
        return ArgList::ValueType::UInt64Vector;
    case ArgList::ValueType::ByteArray:
        return ArgList::ValueType::String;
    case ArgList::ValueType::String:
        return ArgList::ValueType::ByteArray;
    case ArgList::ValueType::Size:
        return ArgList::ValueType::Point;
    default:
        return -1;
    }
}

struct Variant
{
    QString name;
    QByteArray bytes;
    // Cut inside an item: the payload is no list at all.
    bool breaksList;
};

// Every truncation after the type code and every single retag of the
// sample's bytes.
inline QList<Variant> brokenVariants(const QByteArray &bytes)
{
    const QByteArray payload = bytes.mid(2);
    const QList<qsizetype> ends = itemEnds(payload);
    QList<Variant> variants;
    for (qsizetype n = 2; n < bytes.size(); ++n) {
        const bool atItemEnd = n == 2 || ends.contains(n - 2);
        variants.append({QStringLiteral("cut at %1").arg(n), bytes.left(n), !atItemEnd});
    }
    qsizetype start = 0;
    for (qsizetype i = 0; i < ends.size(); ++i) {
        const int alternative = sameShapeTag(qint8(payload.at(start)));
        if (alternative >= 0) {
            QByteArray retagged = bytes;
            retagged[2 + start] = char(alternative);
            variants.append({QStringLiteral("retag item %1").arg(i), retagged, false});
        }
        start = ends.at(i);
    }
    return variants;
}

// The texts by which a secret could show: itself, its hex, its bytes as the
// list text prints them.
template<typename T>
QStringList secretForms(const T &value)
{
    QStringList forms;
    if constexpr (std::is_same_v<T, QString>) {
        if (!value.isEmpty()) {
            forms << value << QString::fromLatin1(value.toUtf8().toHex());
        }
    } else if constexpr (requires { value.password(); }) {
        // A record holding a password.
        forms << secretForms(value.password());
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        if (!value.isEmpty()) {
            forms << QString::fromLatin1(value.toHex()) << QString::fromLatin1(value.toHex(' '));
            QStringList numbers;
            for (qsizetype i = 0; i < qMin<qsizetype>(value.size(), 3); ++i) {
                numbers << QString::number(qint8(value.at(i)));
            }
            forms << numbers.join(QStringLiteral(", "));
        }
    }
    return forms;
}

template<typename X>
QStringList sensitiveForms(const X &message)
{
    QStringList forms;
    client_server_protocol_impl::forEachIndex<MessageCodec<X>::kFieldCount>([&](auto i) {
        constexpr auto field = std::get<i.value>(MessageCodec<X>::kFields);
        using F = typename MessageCodec<X>::template FieldAt<i.value>;
        if constexpr (field.sensitive) {
            forms << secretForms(message.*(F::kMember));
        }
    });
    return forms;
}

inline void expectNoSecret(const QString &text, const QStringList &forms)
{
    for (const QString &form : forms) {
        EXPECT_FALSE(text.contains(form)) << text.toStdString() << " shows " << form.toStdString();
    }
}

// Classes that read an item of another tag as a value of their own
// (a created id that reads as -1) instead of failing.
template<typename X>
inline constexpr bool readsMistypedItems = false;
template<>
inline constexpr bool readsMistypedItems<client_server_protocol::CreatePrivateRoomResponse> = true;

template<typename X>
constexpr bool hasOptionalFields()
{
    bool optional = false;
    client_server_protocol_impl::forEachIndex<MessageCodec<X>::kFieldCount>([&](auto i) {
        constexpr auto field = std::get<i.value>(MessageCodec<X>::kFields);
        optional = optional || field.presence.kind != client_server_protocol_impl::Presence::Always;
    });
    return optional;
}

// Reads through the decoder for registered classes, through fromArgs for the
// others; both give the class's heap object or null.
using Decode = std::function<NetworkMessage *(const QByteArray &)>;

template<typename X>
NetworkMessage *decodeWithFromArgs(const QByteArray &bytes)
{
    ArgList args;
    if (!ArgList::fromByteArray(bytes.mid(2), &args)) {
        qCritical() << "Cannot create args";
        return nullptr;
    }
    X message = X::fromArgs(args);
    return message.isNull() ? nullptr : new X(message);
}

// The sample reads back to the same bytes and text, clones equal and stays
// intact after its source is gone, and every broken variant reads as null
// with the expected lines and no secret in them.
// Whether the code is one of the type table's, which the decoder accepts.
inline bool isInTypeTable(qint16 code)
{
    return client_server_protocol::NetworkMessageType::values().contains(
        client_server_protocol::NetworkMessageType(
            client_server_protocol::NetworkMessageType::Value(code)));
}

// With clones, copies are made by clone() even where the decoder is not
// used; a class whose code is outside the type table has no name there and
// passes its own.
template<typename X>
void checkClass(const Decode &decode, bool throughDecoder, bool clones, const QString &className)
{
    const QString name = className.isEmpty()
        ? client_server_protocol::NetworkMessageType(X::kType).name()
        : className;
    SCOPED_TRACE(name.toStdString());
    const X sample = MessageCodec<X>::sample();
    EXPECT_FALSE(sample.isNull());
    EXPECT_EQ(sample.type().value(), X::kType);
    const QByteArray bytes = sample.toByteArray();
    const QString text = sample.toString();
    const QStringList secrets = sensitiveForms(sample);
    expectNoSecret(text, secrets);

    // Kind by suffix.
    EXPECT_EQ(sample.isRequest(), name.endsWith(QLatin1String("Request")));
    EXPECT_EQ(sample.isResponse(), name.endsWith(QLatin1String("Response")));

    {
        LogCapture log;
        std::unique_ptr<NetworkMessage> decoded(decode(bytes));
        ASSERT_TRUE(decoded);
        EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join("\n").toStdString();
        EXPECT_NE(dynamic_cast<X *>(decoded.get()), nullptr);
        EXPECT_EQ(decoded->toString(), text);
        if (MessageCodec<X>::kTraits.reencodesStably) {
            EXPECT_EQ(decoded->toByteArray().toHex(), bytes.toHex());
        }
        // Classes outside the registry have no clone case: copy them as clone
        // would.
        std::unique_ptr<NetworkMessage> copy(clones ? decoded->clone()
                                                    : new X(static_cast<const X &>(*decoded)));
        decoded.reset();
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->type().value(), X::kType);
        EXPECT_EQ(copy->toString(), text);
        EXPECT_EQ(copy->toByteArray(), bytes);
    }

    // The null object.
    const X null = client_server_protocol_impl::MessageAccess::makeNull<X>();
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.type().value(), X::kType);
    if (QLatin1String(MessageCodec<X>::kTraits.nullLabel) == QLatin1String("m_isNull")) {
        EXPECT_TRUE(null.toString().endsWith(QLatin1String("[Null]")));
        if (throughDecoder) {
            EXPECT_EQ(null.toString(), name + QLatin1String("[Null]"));
        }
    }
    if (clones) {
        std::unique_ptr<NetworkMessage> nullCopy(null.clone());
        ASSERT_TRUE(nullCopy);
        EXPECT_TRUE(nullCopy->isNull());
        EXPECT_EQ(nullCopy->type().value(), X::kType);
    }

    bool readsAnyPayload = false;
    {
        LogCapture log;
        readsAnyPayload = !X::fromArgs(ArgList()).isNull();
    }

    const QList<Variant> variants = brokenVariants(bytes);
    EXPECT_GE(variants.size(), bytes.size() - 2);
    for (const Variant &variant : variants) {
        SCOPED_TRACE(variant.name.toStdString());
        LogCapture log;
        std::unique_ptr<NetworkMessage> decoded(decode(variant.bytes));
        const QStringList lines = log.messages();
        for (const QString &line : lines) {
            expectNoSecret(line, secrets);
        }
        if (decoded) {
            // Only an optional trailing item may be missing, an item the class
            // never reads may change, a class that reads any payload reads
            // this one too, silently, and a lenient reader takes another tag.
            const bool optionalCut
                = hasOptionalFields<X>() && variant.name.startsWith(QLatin1String("cut"));
            const bool ignoredItem = decoded->toByteArray() == bytes;
            const bool mistypedItem
                = readsMistypedItems<X> && variant.name.startsWith(QLatin1String("retag"));
            EXPECT_TRUE(optionalCut || ignoredItem || readsAnyPayload || mistypedItem)
                << variant.bytes.toHex().toStdString();
            if (readsAnyPayload) {
                EXPECT_TRUE(lines.isEmpty()) << lines.join("\n").toStdString();
            }
            continue;
        }
        if (variant.breaksList) {
            EXPECT_EQ(lines, QStringList {QStringLiteral("Cannot create args")});
            continue;
        }
        ASSERT_FALSE(lines.isEmpty());
        // As a rule one "Wrong args:" line; a few classes log only what
        // their reader met.
        const qsizetype wrongArgs = lines.filter(QStringLiteral("Wrong args:")).size();
        const bool readerTextOnly = wrongArgs == 0 && lines.size() == (throughDecoder ? 2 : 1)
            && lines.first().startsWith(QLatin1String("\"Cannot read "));
        EXPECT_TRUE(wrongArgs == 1 || readerTextOnly) << lines.join("\n").toStdString();
        if (throughDecoder) {
            EXPECT_EQ(lines.last(), QStringLiteral("Cannot create %1 from QByteArray").arg(name));
        }
    }
}

// A class that can be sent but not read: it copies, and the decoder refuses
// it as a type it does not handle.
template<typename X>
void checkWriteOnlyClass()
{
    const QString name = client_server_protocol::NetworkMessageType(X::kType).name();
    SCOPED_TRACE(name.toStdString());
    const X sample = MessageCodec<X>::sample();
    const QByteArray bytes = sample.toByteArray();
    std::unique_ptr<NetworkMessage> copy(sample.clone());
    ASSERT_TRUE(copy);
    EXPECT_NE(dynamic_cast<X *>(copy.get()), nullptr);
    EXPECT_EQ(copy->toString(), sample.toString());
    EXPECT_EQ(copy->toByteArray(), bytes);
    LogCapture log;
    EXPECT_EQ(NetworkMessage::createFromByteArray(bytes), nullptr);
    EXPECT_EQ(log.messages(),
              QStringList {QStringLiteral("Unhandled case: \"%1\"").arg(int(X::kType))});
}

// Whether the decoder can build X at all.
template<typename X>
inline constexpr bool isReadable = requires(const ArgList &args)
{
    X::fromArgs(args);
};

template<typename X>
void checkClass(const Decode &decode, bool throughDecoder)
{
    checkClass<X>(decode, throughDecoder, throughDecoder, QString());
}

// A class whose code the type table does not list: it reads and writes its
// payload and clones, but the decoder refuses its frames by their code.
template<typename X>
void checkOutsideTableClass(const QString &className)
{
    checkClass<X>(&decodeWithFromArgs<X>, false, true, className);
    SCOPED_TRACE(className.toStdString());
    LogCapture log;
    EXPECT_EQ(NetworkMessage::createFromByteArray(MessageCodec<X>::sample().toByteArray()),
              nullptr);
    EXPECT_EQ(log.messages(),
              (QStringList {QStringLiteral("Unexpected value: %1").arg(int(X::kType)),
                            QStringLiteral("NetworkMessageType::Unknown is unexpected")}));
}

template<typename X>
void checkRegisteredClass(const Decode &decode, const char *className)
{
    if constexpr (isReadable<X>) {
        if (isInTypeTable(X::kType)) {
            checkClass<X>(decode, true);
        } else {
            checkOutsideTableClass<X>(QString::fromLatin1(className));
        }
    } else {
        checkWriteOnlyClass<X>();
    }
}

} // namespace message_checks
