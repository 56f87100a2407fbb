#pragma once

#include <QString>

#include "QuorixServerHealth.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "impl/MessageSamples.h"
#include "impl/ServerHealthSerializer.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The server's health figures, version, protocol range, up time and
// counts. No error travels.
class ServerHealthResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::ServerHealthResponse;

    // Reads the health bytes without failing, so that a payload whose health
    // does not parse fails with its own line once every item has been got.
    struct TolerantHealthSerializer
    {
        static QByteArray toByteArray(const QuorixServerHealth &health)
        {
            return ServerHealthSerializer::toByteArray(health);
        }
        static bool fromByteArray(const QByteArray &bytes, QuorixServerHealth *health)
        {
            ServerHealthSerializer::fromByteArray(bytes, health);
            return true;
        }
    };

    ServerHealthResponse(qint32 requestId, const QuorixServerHealth &quorixServerHealth,
                         const QString &quorixServerVersion, qint16 quorixServerMinProtocolVersion,
                         qint16 quorixServerMaxProtocolVersion, qint64 quorixServerUptimeInMillis,
                         qint32 numberOfTcpConnections, qint32 numberOfUserSessions);

    static ServerHealthResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QuorixServerHealth &quorixServerHealth() const { return m_quorixServerHealth; }
    const QString &quorixServerVersion() const { return m_quorixServerVersion; }
    qint16 quorixServerMinProtocolVersion() const { return m_quorixServerMinProtocolVersion; }
    qint16 quorixServerMaxProtocolVersion() const { return m_quorixServerMaxProtocolVersion; }
    qint64 quorixServerUptimeInMillis() const { return m_quorixServerUptimeInMillis; }
    qint32 numberOfTcpConnections() const { return m_numberOfTcpConnections; }
    qint32 numberOfUserSessions() const { return m_numberOfUserSessions; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    ServerHealthResponse();

    QuorixServerHealth m_quorixServerHealth;
    QString m_quorixServerVersion;
    qint16 m_quorixServerMinProtocolVersion = 0;
    qint16 m_quorixServerMaxProtocolVersion = 0;
    qint64 m_quorixServerUptimeInMillis = 0;
    qint32 m_numberOfTcpConnections = 0;
    qint32 m_numberOfUserSessions = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&ServerHealthResponse::m_quorixServerHealth,
                  SerializerCodec<QuorixServerHealth, TolerantHealthSerializer>> {
                "m_quorixServerHealth.toString()", Print::ToString},
            Field<&ServerHealthResponse::m_quorixServerVersion> {"m_quorixServerVersion"},
            Field<&ServerHealthResponse::m_quorixServerMinProtocolVersion> {
                "m_quorixServerMinProtocolVersion"},
            Field<&ServerHealthResponse::m_quorixServerMaxProtocolVersion> {
                "m_quorixServerMaxProtocolVersion"},
            Field<&ServerHealthResponse::m_quorixServerUptimeInMillis> {
                .label = "m_quorixServerUptimeInMillis", .presence = whenCountAtLeast(8)},
            Field<&ServerHealthResponse::m_numberOfTcpConnections> {
                .label = "m_numberOfTcpConnections", .presence = whenCountAtLeast(8)},
            Field<&ServerHealthResponse::m_numberOfUserSessions> {.label = "m_numberOfUserSessions",
                                                                  .presence = whenCountAtLeast(8)},
        };
    }
};

} // namespace client_server_protocol

namespace client_server_protocol_impl {

template<>
struct SampleValue<QuorixServerHealth>
{
    static QuorixServerHealth make(int seed, bool)
    {
        return QuorixServerHealth(seed, 1700000000000 + seed, 500000000000, 2000000, 3000000,
                                  16000000000, 8000000000, 120000000, 12.5, 3.25, 1.5, 1000, 2000,
                                  300, 400);
    }
};

} // namespace client_server_protocol_impl
