/*
 * Pairs a request that carries a call id with a response that carries a request id and an error.
 * Each class describes its layout in kTraits and fields(), and the macro in the .cpp turns that
 * description into fromArgs, toArgs and toString. A member added later therefore has to be listed
 * in fields() too, or it will not travel.
 */
#pragma once

#include <QByteArray>

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The callee accepts a call.
class AcceptCallRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::AcceptCallRequest;

    AcceptCallRequest(qint32 requestId, const QByteArray &callId);

    static AcceptCallRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    // The reference points into this message; copy the id if it must outlive the message.
    const QByteArray &callId() const { return m_callId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    // Leaves the call id empty. Being private, it can be reached from outside the class through
    // MessageAccess alone.
    AcceptCallRequest();

    QByteArray m_callId;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = AcceptCallRequest;
        return std::tuple {
            Field<&X::m_callId> {"m_callId"},
        };
    }
};

class AcceptCallResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::AcceptCallResponse;

    AcceptCallResponse(qint32 requestId, const ResponseError &error);

    static AcceptCallResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AcceptCallResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Response,
        .reading = client_server_protocol_impl::Reading::Sequential,
    };
    // Empty because the response adds nothing to the request id and error held by Response.
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
