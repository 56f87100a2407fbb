#pragma once

#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The account whose user name was changed.
class SetUserNameResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetUserNameResponse;

    SetUserNameResponse(qint32 requestId, const ResponseError &error, qint64 userId);

    static SetUserNameResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetUserNameResponse();

    qint64 m_userId = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {Field<&SetUserNameResponse::m_userId> {"m_userId"}};
    }
};

} // namespace client_server_protocol
