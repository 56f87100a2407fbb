#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "prime/HostPort.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Opens a connection: the protocol version the client speaks and the
// address it reached the server at.
class HandshakeRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::HandshakeRequest;

    HandshakeRequest(qint32 requestId, qint32 clientProtocolVersion,
                     const HostPort &quorixServerHostPort);

    static HandshakeRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint32 clientProtocolVersion() const { return m_clientProtocolVersion; }
    const HostPort &quorixServerHostPort() const { return m_quorixServerHostPort; }

    // Without the host and port items the client named no address; the
    // address is then the empty one, not the null one.
    static bool finishRead(HandshakeRequest *request)
    {
        if (request->m_quorixServerHostPort.isNull()) {
            request->m_quorixServerHostPort = HostPort(QString(), 0);
        }
        return true;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    HandshakeRequest();

    qint32 m_clientProtocolVersion = 0;
    HostPort m_quorixServerHostPort;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&HandshakeRequest::m_clientProtocolVersion> {"m_clientProtocolVersion"},
            Field<&HandshakeRequest::m_quorixServerHostPort> {.label
                                                              = "m_quorixServerHostPort.toString()",
                                                              .print = Print::ToString,
                                                              .presence = whenCountAtLeast(4)},
        };
    }
};

} // namespace client_server_protocol
