#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "impl/NetworkMessageTypeRows.h"

namespace client_server_protocol {

// The 16-bit type code of a client-server message.
class NetworkMessageType
{
public:
    enum Value : qint16 {
#define QUORIX_NETWORK_MESSAGE_TYPE_ENUMERATOR(name, code) name = code,
        QUORIX_NETWORK_MESSAGE_TYPE_ROWS(QUORIX_NETWORK_MESSAGE_TYPE_ENUMERATOR)
#undef QUORIX_NETWORK_MESSAGE_TYPE_ENUMERATOR
        // Carried by classes that exist, but outside the announced table:
        // no received number ever becomes one of these.
        MoveAttachmentRequest
        = 374,
        MoveAttachmentResponse = 375,
    };

    constexpr NetworkMessageType(Value value = Unknown)
        : m_value(value)
    { }

    // The type of a code of the table; any other number is logged and gives
    // Unknown.
    static NetworkMessageType fromInt16Value(qint16 value);
    // Every type of the table, Unknown first, in the order the handshake
    // announces them; built once.
    static const QList<NetworkMessageType> &values();

    QString name() const;
    constexpr Value value() const
    {
        return m_value;
    }
    constexpr qint16 toInt16() const
    {
        return m_value;
    }

    constexpr bool operator==(const NetworkMessageType &other) const
    {
        return m_value == other.m_value;
    }
    constexpr bool operator!=(const NetworkMessageType &other) const
    {
        return m_value != other.m_value;
    }
    constexpr bool operator<(const NetworkMessageType &other) const
    {
        return m_value < other.m_value;
    }

private:
    Value m_value;
};

inline size_t qHash(NetworkMessageType key, size_t seed = 0) noexcept
{
    return ::qHash(int(key.value()), seed);
}

} // namespace client_server_protocol
