#pragma once

#include <QString>

#include "DirectoryFieldMapping.h"
#include "DirectoryServerOptions.h"
#include "PushNotificationOptions.h"
#include "ServerSslOptions.h"
#include "UserSelfRegistrationOptions.h"
#include "impl/MessageSamples.h"
#include "prime/HostPort.h"

// Samples of the settings records the settings and sign-up messages carry
// (the mail settings have theirs beside the field types').
// A null record of most of them writes the same items as a valid one and so
// reads back valid: a sample must be a valid record to read back as itself.
namespace client_server_protocol_impl {

inline QString samplePassword(int seed)
{
    return SampleValue<QString>::make(seed, true);
}

template<>
struct SampleValue<UserSelfRegistrationOptions>
{
    static UserSelfRegistrationOptions make(int, bool) { return {true, false}; }
};

template<>
struct SampleValue<PushNotificationOptions>
{
    static PushNotificationOptions make(int, bool) { return PushNotificationOptions(true); }
};

template<>
struct SampleValue<ServerSslOptions>
{
    static ServerSslOptions make(int seed, bool)
    {
        return {true, QStringLiteral("-----BEGIN CERTIFICATE-----"), samplePassword(seed + 20),
                samplePassword(seed + 40)};
    }
};

template<>
struct SampleValue<DirectoryServerOptions>
{
    static DirectoryServerOptions make(int seed, bool)
    {
        return {true,
                HostPort(QStringLiteral("ldap%1.example").arg(seed), quint16(636)),
                true,
                QStringLiteral("cn=admin"),
                samplePassword(seed),
                QStringLiteral("ou=people"),
                QStringLiteral("uid"),
                true,
                60000,
                DirectoryFieldMapping::defaultMapping()};
    }
};

} // namespace client_server_protocol_impl
