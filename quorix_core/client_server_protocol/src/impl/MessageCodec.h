#pragma once

#include <QDebug>
#include <QList>
#include <QString>

#include <array>
#include <tuple>
#include <type_traits>
#include <utility>

#include "NetworkMessage.h"
#include "Request.h"
#include "Response.h"
#include "ResponseError.h"
#include "impl/MessageAccess.h"
#include "impl/MessageFields.h"
#include "impl/MessageSamples.h"
#include "prime/StringUtil.h"
#include "prime/ToStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol_impl {

template<std::size_t N, typename F>
constexpr void forEachIndex(F &&f)
{
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        (f(std::integral_constant<std::size_t, I>()), ...);
    }
    (std::make_index_sequence<N>());
}

// Reading, writing, debug text and sample of a message class X from its
// kTraits and fields(). X's fromArgs, toArgs and toString are the macros at
// the end of this file, so that their logs carry X's own context.
template<typename X>
class MessageCodec
{
public:
    static constexpr MessageTraits kTraits = X::kTraits;
    static constexpr auto kFields = X::fields();
    static constexpr std::size_t kFieldCount
        = std::tuple_size_v<std::remove_const_t<decltype(kFields)>>;

    static constexpr bool kHasRequestId = kTraits.head != Head::None;
    static constexpr bool kHasErrorItem = kTraits.head == Head::Response;
    static constexpr int kHeadItems = kHasErrorItem ? 2 : (kHasRequestId ? 1 : 0);

    template<std::size_t I>
    using FieldAt = std::remove_cvref_t<decltype(std::get<I>(kFields))>;

    static constexpr bool checkTraits()
    {
        using namespace client_server_protocol;
        if constexpr (kTraits.head == Head::Request) {
            return std::is_base_of_v<Request, X>;
        } else if constexpr (kHasRequestId) {
            return std::is_base_of_v<Response, X>;
        } else {
            return !std::is_base_of_v<Request, X> && !std::is_base_of_v<Response, X>;
        }
    }

    // A sensitive field shows nothing but its length; optional fields are
    // the trailing ones.
    static constexpr bool checkFields()
    {
        bool ok = true;
        bool optionalSeen = false;
        forEachIndex<kFieldCount>([&](auto i) {
            constexpr auto field = std::get<i.value>(kFields);
            if (field.sensitive && field.print != Print::Size && field.print != Print::None) {
                ok = false;
            }
            const bool optional = field.presence.kind != Presence::Always;
            if (optionalSeen && !optional) {
                ok = false;
            }
            optionalSeen = optionalSeen || optional;
        });
        return ok;
    }
    static_assert(checkTraits(), "the head does not match the base class");
    static_assert(checkFields(),
                  "a sensitive field prints more than its size, or an optional "
                  "field is followed by a required one");

    // Fills the null message out from args; false when the payload does not
    // fit. The conversions log their own failures; the caller logs the list.
    static bool read(const ArgList &args, X *out)
    {
        const bool ok = kTraits.reading == Reading::ByIndex ? readByIndex(args, out)
                                                            : readSequentially(args, out);
        if (!ok) {
            return false;
        }
        if constexpr (requires { X::finishRead(out); }) {
            if (!X::finishRead(out)) {
                return false;
            }
        }
        MessageAccess::setNull(out, false);
        return true;
    }

    static ArgList write(const X &message)
    {
        ArgList args;
        if constexpr (kHasRequestId) {
            args.addInt32(message.requestId());
        }
        if constexpr (kHasErrorItem) {
            args.addByteArray(message.error().toByteArray());
        }
        forEachIndex<kFieldCount>([&](auto i) {
            using F = FieldAt<i.value>;
            F::Codec::write(args, message.*(F::kMember));
        });
        return args;
    }

    static QString toString(const X &message, const char *fullMethodName)
    {
        ToStringBuilder builder(
            StringUtil::shortClassNameFromFullMethodName(QLatin1String(fullMethodName)));
        if constexpr (kTraits.nullLabel != nullptr) {
            builder.add(QLatin1String(kTraits.nullLabel), message.isNull());
        }
        if constexpr (kHasRequestId && kTraits.requestIdLabel != nullptr) {
            builder.add(QLatin1String(kTraits.requestIdLabel), int(message.requestId()));
        }
        if constexpr (kTraits.head != Head::Request && kHasRequestId && kTraits.printsError) {
            builder.add(QStringLiteral("error().toString()"), message.error().toString());
        }
        forEachIndex<kFieldCount>([&](auto i) {
            constexpr auto field = std::get<i.value>(kFields);
            using F = FieldAt<i.value>;
            printField<field.print, typename F::Codec>(builder, QLatin1String(field.label),
                                                       message.*(F::kMember));
        });
        return builder.toString();
    }

    // The wire positions of the sensitive items.
    static const QList<qint64> &secretIndexes()
    {
        static const QList<qint64> indexes = [] {
            QList<qint64> result;
            qint64 index = kHeadItems;
            forEachIndex<kFieldCount>([&](auto i) {
                constexpr auto field = std::get<i.value>(kFields);
                using F = FieldAt<i.value>;
                for (int k = 0; k < F::Codec::kItems; ++k, ++index) {
                    if (field.sensitive) {
                        result.append(index);
                    }
                }
            });
            return result;
        }();
        return indexes;
    }

    static constexpr bool carriesSecret()
    {
        bool result = false;
        forEachIndex<kFieldCount>(
            [&](auto i) { result = result || std::get<i.value>(kFields).sensitive; });
        return result;
    }

    static constexpr ArgList::Hiding hiding()
    {
        return carriesSecret() ? ArgList::Hiding::VariableItems : ArgList::Hiding::SecretIndexes;
    }

    // The text a failed read logs: sensitive items by type and size only. A
    // list that failed to read may hold its secret anywhere (an item missing
    // or added before it, nested, retagged), so in a class carrying one no
    // item of variable length shows more than its type and size.
    static QString argsText(const ArgList &args)
    {
        return args.toString(secretIndexes(), hiding());
    }

    // A valid message whose every field holds a distinct value of its type.
    static X sample()
    {
        X message = MessageAccess::makeNull<X>();
        if constexpr (kHasRequestId) {
            MessageAccess::setRequestId(&message, 9);
        }
        if constexpr (kHasErrorItem) {
            MessageAccess::setError(&message,
                                    client_server_protocol::ResponseError(
                                        client_server_protocol::ResponseErrorCode::ClientError,
                                        QStringLiteral("sample error")));
        }
        forEachIndex<kFieldCount>([&](auto i) {
            constexpr auto field = std::get<i.value>(kFields);
            using F = FieldAt<i.value>;
            message.*(F::kMember)
                = SampleValue<typename F::Type>::make(int(i.value) + 1, field.sensitive);
        });
        MessageAccess::setNull(&message, false);
        return message;
    }

private:
    static bool isPresent(const Presence &presence, const ArgList &args, qint64 nextIndex)
    {
        switch (presence.kind) {
        case Presence::Always:
            return true;
        case Presence::CountAtLeast:
            return args.count() >= presence.count;
        case Presence::CountExactly:
            return args.count() == presence.count;
        case Presence::HasNext:
            return nextIndex < args.count();
        }
        return true;
    }

    template<std::size_t... I>
    static auto rawTuple(std::index_sequence<I...>)
        -> std::tuple<typename FieldAt<I>::Codec::Raw...>;
    using RawTuple = decltype(rawTuple(std::make_index_sequence<kFieldCount>()));

    static bool readByIndex(const ArgList &args, X *out)
    {
        qint32 requestId = 0;
        QByteArray errorBytes;
        if constexpr (kHasRequestId) {
            if (!args.getInt32(0, &requestId)) {
                return false;
            }
        }
        if constexpr (kHasErrorItem) {
            if (!args.getByteArray(1, &errorBytes)) {
                return false;
            }
        }
        RawTuple raws;
        std::array<bool, kFieldCount + 1> present {};
        qint64 index = kHeadItems;
        bool ok = true;
        forEachIndex<kFieldCount>([&](auto i) {
            constexpr auto field = std::get<i.value>(kFields);
            using F = FieldAt<i.value>;
            if (!ok) {
                return;
            }
            present[i.value] = isPresent(field.presence, args, index);
            if (present[i.value]) {
                ok = F::Codec::get(args, index, &std::get<i.value>(raws));
                index += F::Codec::kItems;
            }
        });
        if (!ok) {
            return false;
        }
        if constexpr (kHasErrorItem) {
            MessageAccess::setError(
                out, client_server_protocol::ResponseError::fromByteArray(errorBytes, hiding()));
        }
        forEachIndex<kFieldCount>([&](auto i) {
            using F = FieldAt<i.value>;
            if (ok && present[i.value]) {
                ok = F::Codec::convert(std::get<i.value>(raws), &(out->*(F::kMember)));
            }
        });
        if constexpr (kHasRequestId) {
            MessageAccess::setRequestId(out, requestId);
        }
        return ok;
    }

    static bool readSequentially(const ArgList &args, X *out)
    {
        ArgCursor cursor(args);
        if constexpr (kHasRequestId) {
            qint32 requestId = 0;
            if (Int32Codec::take(cursor, &requestId)) {
                MessageAccess::setRequestId(out, requestId);
            }
        }
        if constexpr (kHasErrorItem) {
            QByteArray errorBytes;
            if (ByteArrayCodec::take(cursor, &errorBytes)) {
                MessageAccess::setError(
                    out,
                    client_server_protocol::ResponseError::fromByteArray(errorBytes, hiding()));
            }
        }
        bool converted = true;
        forEachIndex<kFieldCount>([&](auto i) {
            constexpr auto field = std::get<i.value>(kFields);
            using F = FieldAt<i.value>;
            if (!converted || cursor.hasError()) {
                return;
            }
            if (!isPresent(field.presence, args, cursor.nextIndex())) {
                return;
            }
            typename F::Codec::Raw raw {};
            if (F::Codec::take(cursor, &raw)) {
                converted = F::Codec::convert(raw, &(out->*(F::kMember)));
            }
        });
        return converted && !cursor.hasError();
    }

    template<typename T>
    static void addValue(ToStringBuilder &builder, const QString &label, const T &value)
    {
        if constexpr (std::is_same_v<T, bool>) {
            builder.add(label, value);
        } else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4 && std::is_signed_v<T>) {
            builder.add(label, int(value));
        } else if constexpr (std::is_integral_v<T>) {
            builder.add(label, qint64(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            builder.add(label, double(value));
        } else if constexpr (std::is_same_v<T, QByteArray>) {
            builder.add(label, QString::fromLatin1(value.toHex()));
        } else if constexpr (std::is_same_v<T, QStringList>) {
            builder.add(label,
                        QLatin1Char('{') + value.join(QLatin1String(", ")) + QLatin1Char('}'));
        } else {
            builder.add(label, value);
        }
    }

    template<Print P, typename Codec, typename T>
    static void printField(ToStringBuilder &builder, const QString &label, const T &value)
    {
        if constexpr (P == Print::Value) {
            addValue(builder, label, value);
        } else if constexpr (P == Print::Name) {
            builder.add(label, value.name());
        } else if constexpr (P == Print::ToString) {
            builder.add(label, value.toString());
        } else if constexpr (P == Print::Size) {
            // A container's count, or the byte length of a nested record.
            if constexpr (requires { value.size(); }) {
                builder.add(label, qint64(value.size()));
            } else {
                builder.add(label, qint64(Codec::byteSize(value)));
            }
        } else if constexpr (P == Print::Hex) {
            builder.add(label, QString::fromLatin1(value.toHex()));
        }
    }
};

} // namespace client_server_protocol_impl

// The three operations of a message class X, defined in X's own source file
// so that their log lines carry its file and signature. A class that departs
// in one of them writes that one by hand and uses the other two macros.
#define QUORIX_MESSAGE_FROM_ARGS(X) \
    X X::fromArgs(const ArgList &args) \
    { \
        X message; \
        if (!client_server_protocol_impl::MessageCodec<X>::read(args, &message)) { \
            qCritical() << "Wrong args:" \
                        << client_server_protocol_impl::MessageCodec<X>::argsText(args); \
            return X(); \
        } \
        return message; \
    }

#define QUORIX_MESSAGE_TO_ARGS(X) \
    ArgList X::toArgs() const \
    { \
        return client_server_protocol_impl::MessageCodec<X>::write(*this); \
    }

#define QUORIX_MESSAGE_TO_STRING(X) \
    QString X::toString() const \
    { \
        return client_server_protocol_impl::MessageCodec<X>::toString( \
            *this, "client_server_protocol::" #X "::toString"); \
    }

#define QUORIX_MESSAGE(X) \
    QUORIX_MESSAGE_FROM_ARGS(X) \
    QUORIX_MESSAGE_TO_ARGS(X) \
    QUORIX_MESSAGE_TO_STRING(X)
