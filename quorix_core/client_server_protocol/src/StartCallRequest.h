#pragma once

#include <QByteArray>

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Calls another user under the call id the caller chose; the id prints as
// hex.
class StartCallRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::StartCallRequest;

    StartCallRequest(qint32 requestId, const QByteArray &callId, qint64 roomId,
                     qint64 calleeUserId);

    static StartCallRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &callId() const { return m_callId; }
    qint64 roomId() const { return m_roomId; }
    qint64 calleeUserId() const { return m_calleeUserId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    StartCallRequest();

    QByteArray m_callId;
    qint64 m_roomId = 0;
    qint64 m_calleeUserId = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&StartCallRequest::m_callId> {.label = "m_callId", .print = Print::Hex},
            Field<&StartCallRequest::m_roomId> {"m_roomId"},
            Field<&StartCallRequest::m_calleeUserId> {"m_calleeUserId"},
        };
    }
};

class StartCallResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::StartCallResponse;

    StartCallResponse(qint32 requestId, const ResponseError &error);

    static StartCallResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    StartCallResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
