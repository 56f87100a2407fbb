#pragma once

#include <QByteArray>
#include <QString>

#include "NetworkMessageType.h"

class ArgList;

namespace client_server_protocol_impl {
struct MessageAccess;
}

namespace client_server_protocol {

// The base of every client-server message: its type code and whether it is
// the null result of a failed read. Its byte form is the type code (two
// bytes, little-endian) followed by the payload list.
class NetworkMessage
{
public:
    virtual ~NetworkMessage() = default;

    virtual bool isRequest() const { return false; }
    virtual bool isResponse() const { return false; }
    // A heap copy of the concrete message, owned by the caller; null only for
    // a type code without a class.
    virtual NetworkMessage *clone() const;
    virtual ArgList toArgs() const = 0;
    virtual QString toString() const = 0;

    NetworkMessageType type() const { return m_type; }
    bool isNull() const { return m_isNull; }
    QByteArray toByteArray() const;

    // The type in the first two bytes; Unknown, logged, when there are fewer
    // or the code is not in the table.
    static NetworkMessageType type(const QByteArray &serializedNetworkMessage);
    // The first 16 bytes of the SHA-1 digest of a user session id.
    static QByteArray userSessionIdHash(const QByteArray &userSessionId);
    // A new message of the class the type code names, owned by the caller, or
    // null after the log lines of the step that refused the bytes.
    static NetworkMessage *createFromByteArray(const QByteArray &serializedNetworkMessage);

protected:
    NetworkMessage(NetworkMessageType type, bool isNull);
    NetworkMessage(const NetworkMessage &) = default;
    NetworkMessage &operator=(const NetworkMessage &) = default;

private:
    friend struct client_server_protocol_impl::MessageAccess;

    NetworkMessageType m_type;
    bool m_isNull;
};

} // namespace client_server_protocol
