#pragma once

#include <QString>

#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The temporary password an account got; it shows only its length.
class ForceUserToChangeItsPasswordResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::ForceUserToChangeItsPasswordResponse;

    ForceUserToChangeItsPasswordResponse(qint32 requestId, const ResponseError &error,
                                         qint64 userId, const QString &newTemporaryPassword);

    static ForceUserToChangeItsPasswordResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    const QString &newTemporaryPassword() const { return m_newTemporaryPassword; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    ForceUserToChangeItsPasswordResponse();

    qint64 m_userId = 0;
    QString m_newTemporaryPassword;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&ForceUserToChangeItsPasswordResponse::m_userId> {"m_userId"},
            Field<&ForceUserToChangeItsPasswordResponse::m_newTemporaryPassword> {
                .label = "m_newTemporaryPassword.length()",
                .print = Print::Size,
                .sensitive = true},
        };
    }
};

} // namespace client_server_protocol
