#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Resets an account's password to a temporary one that must be changed.
class ForceUserToChangeItsPasswordRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::ForceUserToChangeItsPasswordRequest;

    ForceUserToChangeItsPasswordRequest(qint32 requestId, qint64 userId);

    static ForceUserToChangeItsPasswordRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    ForceUserToChangeItsPasswordRequest();

    qint64 m_userId = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&ForceUserToChangeItsPasswordRequest::m_userId> {"m_userId"},
        };
    }
};

} // namespace client_server_protocol
