#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtGlobal>

// Which server-wide setting a server property holds. 5 is no member.
// The numbers are what the database, the entity blobs and the protocol carry.
class ServerPropertyType
{
public:
    enum Value : qint8 {
        Undefined = 0,
        BasicGlobalPermissions = 1,
        WebApiAccessTokens = 2,
        BasicPublicRoomPermissions = 3,
        BasicPrivateRoomPermissions = 4,
        ServerSslOptions = 6,
        PushNotificationOptions = 7,
        DirectoryServerOptions = 8,
        SmtpServerOptions = 9,
        UserSelfRegistrationOptions = 10,
        QuorixServerId = 11,
        SelfSignedSslCertificateOptions = 12,
    };

    // Default-constructed values are Undefined, the member a number outside the
    // table reads as.
    constexpr ServerPropertyType(Value value = Undefined)
        : m_value(value)
    { }

    // The member with that number; any other number is logged and gives
    // Undefined.
    static ServerPropertyType fromInt(int value);
    QString name() const;
    constexpr Value value() const { return m_value; }

    constexpr bool operator==(const ServerPropertyType &other) const
    {
        return m_value == other.m_value;
    }
    constexpr bool operator!=(const ServerPropertyType &other) const
    {
        return m_value != other.m_value;
    }
    // Ordered by number, so that the values can key ordered containers.
    constexpr bool operator<(const ServerPropertyType &other) const
    {
        return m_value < other.m_value;
    }

private:
    Value m_value;
};

inline size_t qHash(ServerPropertyType key, size_t seed = 0) noexcept
{
    return qHash(int(key.value()), seed);
}
