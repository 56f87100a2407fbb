#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for the live sessions of a user.
class UserSessionInfosRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::UserSessionInfosRequest;

    UserSessionInfosRequest(qint32 requestId, qint64 userId);

    static UserSessionInfosRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UserSessionInfosRequest();

    qint64 m_userId = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .nullLabel = "isNull()",
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&UserSessionInfosRequest::m_userId> {"m_userId"},
        };
    }
};

} // namespace client_server_protocol
