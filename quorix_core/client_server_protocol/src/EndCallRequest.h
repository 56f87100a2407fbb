#pragma once

#include <QByteArray>

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Ends a call: the caller cancels it, the callee declines it, or either side
// hangs up.
class EndCallRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::EndCallRequest;

    EndCallRequest(qint32 requestId, const QByteArray &callId);

    static EndCallRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &callId() const { return m_callId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    EndCallRequest();

    QByteArray m_callId;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = EndCallRequest;
        return std::tuple {
            Field<&X::m_callId> {"m_callId"},
        };
    }
};

class EndCallResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::EndCallResponse;

    EndCallResponse(qint32 requestId, const ResponseError &error);

    static EndCallResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    EndCallResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Response,
        .reading = client_server_protocol_impl::Reading::Sequential,
    };
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
