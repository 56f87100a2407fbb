/*
 * Builds a repeatable value for a type from a seed and a sensitivity flag, with the choice of
 * recipe made at compile time. The general template covers booleans, numbers and enumeration
 * classes, while the specializations after it cover strings, containers and entities with several
 * parts. No state is shared, so equal arguments give equal values. The entity recipes call the
 * simpler ones, and a specialization must be declared before the first code that uses it, so the
 * order of the blocks matters.
 */
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <type_traits>

#include <QMap>

#include "SmtpServerOptions.h"
#include "TextMessageList.h"
#include "UserList.h"
#include "UserProperties.h"
#include "prime/HostPort.h"

// Sample values of field types, for the samples of message classes that the
// tests and the fuzz seeds start from. Each field of a sample gets its own
// seed, so that no two fields hold the same value; a sensitive field gets a
// value that is easy to look for in texts and logs.
namespace client_server_protocol_impl {

// A type that fits no branch and has no specialization still compiles if it has a default
// constructor, but then the seed has no effect on its value.
template<typename T>
struct SampleValue
{
    static T make(int seed, bool sensitive)
    {
        // Has to come before the integral test, because bool counts as an integral type too and
        // would otherwise take the arithmetic branch.
        if constexpr (std::is_same_v<T, bool>) {
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            // Seed 3 gives 116. Narrow types keep only the low bits: for a signed 8-bit type seed
            // 7 gives 264, which becomes 8.
            return T(seed * 37 + 5);
        } else if constexpr (std::is_floating_point_v<T>) {
            // A quarter has an exact binary form, so for small seeds the value can be compared
            // with == after a round trip.
            return T(seed) + 0.25;
        } else if constexpr (requires { T::values(); }) {
            // Enumeration classes: a member other than the fallback.
            return T::values().last();
        } else {
            // Entities without a sample of their own: the null value.
            return T();
        }
    }
};

template<>
struct SampleValue<QString>
{
    static QString make(int seed, bool sensitive)
    {
        // The plain form ends in a non-ASCII letter, which takes two bytes in UTF-8, so a mix-up
        // of character count and byte count shows.
        return sensitive ? QStringLiteral("Pw%1-zq7Kx!secret").arg(seed)
                         : QStringLiteral("text %1 \u00e9").arg(seed);
    }
};

template<>
struct SampleValue<QByteArray>
{
    static QByteArray make(int seed, bool sensitive)
    {
        if (sensitive) {
            QByteArray secret(32, '\0');
            for (int i = 0; i < secret.size(); ++i) {
                // The sum is cut to one byte. As 29 is odd, the 32 bytes of one value all differ;
                // seed 1 starts with B4, D1, EE, 0B in hex.
                secret[i] = char(0xA7 + seed * 13 + i * 29);
            }
            return secret;
        }
        return QByteArray("bytes-") + QByteArray::number(seed);
    }
};

template<>
struct SampleValue<QStringList>
{
    static QStringList make(int seed, bool sensitive)
    {
        // Two different elements make a lost or reordered item visible; the flag does not change
        // them.
        return {QStringLiteral("one %1").arg(seed), QStringLiteral("two %1").arg(seed)};
    }
};

template<>
struct SampleValue<QSize>
{
    // Width and height are never equal, so swapping them is noticed: seed 3 gives 30 by 61.
    static QSize make(int seed, bool) { return QSize(seed * 10, seed * 20 + 1); }
};

template<>
struct SampleValue<QVector<qint16>>
{
    // The negative item needs its sign kept, and 300 does not fit in one byte.
    static QVector<qint16> make(int seed, bool) { return {qint16(seed), -2, 300}; }
};

template<>
struct SampleValue<QVector<qint64>>
{
    // The second item needs more than 32 bits, so cutting it to an int would lose it.
    static QVector<qint64> make(int seed, bool) { return {qint64(seed), 1LL << 40, -7}; }
};

template<>
struct SampleValue<HostPort>
{
    static HostPort make(int seed, bool)
    {
        return HostPort(QStringLiteral("host%1.example").arg(seed), quint16(4000 + seed));
    }
};

template<>
struct SampleValue<UserProperties>
{
    static UserProperties make(int seed, bool)
    {
        UserProperties properties;
        properties.setFirstName(QStringLiteral("First%1").arg(seed));
        properties.setLastName(QStringLiteral("Last"));
        properties.setPhoneNumbers({QStringLiteral("+1 555 %1").arg(seed)});
        return properties;
    }
};

template<>
struct SampleValue<SmtpServerOptions>
{
    static SmtpServerOptions make(int seed, bool sensitive)
    {
        // The nested string is made with true whatever flag the caller passed, so the easily found
        // marker text is present in this sample even for a field not flagged as sensitive.
        return SmtpServerOptions(QStringLiteral("smtp%1.example").arg(seed), 587,
                                 QStringLiteral("mailer"), SampleValue<QString>::make(seed, true),
                                 QStringLiteral("noreply@example.org"), QStringLiteral("Server"),
                                 false, false);
    }
};

template<>
struct SampleValue<UserList>
{
    // No password hash: the protocol never carries one.
    static UserList make(int seed, bool)
    {
        UserList users;
        // The first user is filled in and the second has empty properties and the opposite flag,
        // so both shapes pass through in one list. Their ids, seed and seed + 1, stay distinct.
        users.append(User(seed, QStringLiteral("user%1").arg(seed), QString(), UserStatus::Active,
                          true, SampleValue<UserProperties>::make(seed, false), 1000 + seed,
                          2000 + seed));
        users.append(User(seed + 1, QStringLiteral("other"), QString(), UserStatus::Suspended,
                          false, UserProperties(), 3000, 4000));
        return users;
    }
};

template<>
struct SampleValue<TextMessageList>
{
    static TextMessageList make(int seed, bool)
    {
        TextMessageList messages;
        // The numeric arguments differ from each other for small seeds, so two of them swapped on
        // the way would show.
        messages.append(TextMessage(seed, 7, 8, 0, TextMessageType::Regular,
                                    TextMarkupType::TextMarkdown,
                                    QStringLiteral("*hello* %1").arg(seed), TextMessageProperties(),
                                    5000 + seed, 6000 + seed));
        return messages;
    }
};

template<>
struct SampleValue<QMap<qint64, qint64>>
{
    static QMap<qint64, qint64> make(int seed, bool)
    {
        // The keys are 100 apart, so the map has two entries: seed 3 gives 3 to 10 and 103 to 20.
        return {{qint64(seed), 10}, {qint64(seed) + 100, 20}};
    }
};

} // namespace client_server_protocol_impl
