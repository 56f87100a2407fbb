#pragma once

#include <QString>

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for a test mail through the configured mail server.
class SendTestEmailRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SendTestEmailRequest;

    SendTestEmailRequest(qint32 requestId, const QString &recipientEmailAddress);

    static SendTestEmailRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QString &recipientEmailAddress() const { return m_recipientEmailAddress; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SendTestEmailRequest();

    QString m_recipientEmailAddress;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .nullLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = SendTestEmailRequest;
        return std::tuple {
            Field<&X::m_recipientEmailAddress> {"m_recipientEmailAddress"},
        };
    }
};

} // namespace client_server_protocol
