#pragma once

#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The account whose password was changed.
class SetUserPasswordResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetUserPasswordResponse;

    SetUserPasswordResponse(qint32 requestId, const ResponseError &error, qint64 userId);

    static SetUserPasswordResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetUserPasswordResponse();

    qint64 m_userId = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {Field<&SetUserPasswordResponse::m_userId> {"m_userId"}};
    }
};

} // namespace client_server_protocol
