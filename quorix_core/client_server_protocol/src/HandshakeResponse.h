#pragma once

#include <QByteArray>
#include <QVector>

#include "Response.h"
#include "impl/MessageFields.h"
#include "prime/HostPort.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The versions the server supports, where the client should connect
// instead, the server's id and the message types it knows.
class HandshakeResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::HandshakeResponse;

    HandshakeResponse(qint32 requestId, const ResponseError &error);
    HandshakeResponse(qint32 requestId, const ResponseError &error,
                      qint16 minProtocolVersionSupportedByServer,
                      qint16 maxProtocolVersionSupportedByServer, const HostPort &redirectHostPort,
                      const QByteArray &quorixServerId,
                      const QVector<qint16> &networkMessageTypesSupportedByServer);

    static HandshakeResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint16 minProtocolVersionSupportedByServer() const
    {
        return m_minProtocolVersionSupportedByServer;
    }
    qint16 maxProtocolVersionSupportedByServer() const
    {
        return m_maxProtocolVersionSupportedByServer;
    }
    const HostPort &redirectHostPort() const { return m_redirectHostPort; }
    const QByteArray &quorixServerId() const { return m_quorixServerId; }
    const QVector<qint16> &networkMessageTypesSupportedByServer() const
    {
        return m_networkMessageTypesSupportedByServer;
    }

    // A redirect counts only when the client could connect to it.
    static bool finishRead(HandshakeResponse *response)
    {
        if (!response->m_redirectHostPort.isValid()) {
            response->m_redirectHostPort = HostPort();
        }
        return true;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    HandshakeResponse();

    qint16 m_minProtocolVersionSupportedByServer = 0;
    qint16 m_maxProtocolVersionSupportedByServer = 0;
    HostPort m_redirectHostPort;
    QByteArray m_quorixServerId;
    QVector<qint16> m_networkMessageTypesSupportedByServer;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&HandshakeResponse::m_minProtocolVersionSupportedByServer> {
                "m_minProtocolVersionSupportedByServer"},
            Field<&HandshakeResponse::m_maxProtocolVersionSupportedByServer> {
                "m_maxProtocolVersionSupportedByServer"},
            Field<&HandshakeResponse::m_redirectHostPort> {"m_redirectHostPort.toString()",
                                                           Print::ToString},
            Field<&HandshakeResponse::m_quorixServerId> {.label
                                                         = "QString(m_quorixServerId.toHex())",
                                                         .print = Print::Hex,
                                                         .presence = whenNext()},
            Field<&HandshakeResponse::m_networkMessageTypesSupportedByServer> {
                .label = "m_networkMessageTypesSupportedByServer", .presence = whenNext()},
        };
    }
};

} // namespace client_server_protocol
