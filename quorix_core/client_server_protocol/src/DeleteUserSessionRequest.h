/*
 * Pairs the request to end a session, named by the hash of its id, with a reply that holds only
 * the outcome. The request's toArgs and toString are generated from the field table, but its
 * fromArgs is not, so the two descriptions of the payload have to stay in step.
 */
#pragma once

#include <QByteArray>

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Ends the session with the given id hash.
class DeleteUserSessionRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::DeleteUserSessionRequest;

    DeleteUserSessionRequest(qint32 requestId, const QByteArray &userSessionIdHash);

    static DeleteUserSessionRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &userSessionIdHash() const { return m_userSessionIdHash; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    DeleteUserSessionRequest();

    QByteArray m_userSessionIdHash;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        // A new entry here also needs a matching read in fromArgs, in the same position, or the
        // request would no longer read back what it writes. The hash is raw bytes, hence the
        // hexadecimal print mode.
        return std::tuple {
            Field<&DeleteUserSessionRequest::m_userSessionIdHash> {"userSessionIdHash", Print::Hex},
        };
    }
};

// Adds nothing to the request id and error; unlike the request, it takes all three conversions
// from the macro.
class DeleteUserSessionResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::DeleteUserSessionResponse;

    DeleteUserSessionResponse(qint32 requestId, const ResponseError &error);

    static DeleteUserSessionResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    DeleteUserSessionResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
