#pragma once

#include "NetworkMessage.h"

namespace client_server_protocol {

// The base of every request: a message with the id its sender chose, which
// the response carries back.
class Request : public NetworkMessage
{
public:
    bool isRequest() const override { return true; }
    qint32 requestId() const { return m_requestId; }

    // The next id of the process-wide counter: 1, 2, 3, ..., wrapping.
    static qint32 nextRequestId();

protected:
    // The null request of the type.
    explicit Request(NetworkMessageType type);
    Request(NetworkMessageType type, qint32 requestId);
    Request(const Request &) = default;
    Request &operator=(const Request &) = default;

private:
    friend struct client_server_protocol_impl::MessageAccess;

    qint32 m_requestId;
};

} // namespace client_server_protocol
