#pragma once

#include <QString>

#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The outcome of a test mail as a text, empty when the mail went out; a
// failed mail is no protocol error, so there is no error item.
class SendTestEmailResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SendTestEmailResponse;

    SendTestEmailResponse(qint32 requestId, const QString &errorText);

    static SendTestEmailResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QString &errorText() const { return m_errorText; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SendTestEmailResponse();

    QString m_errorText;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .printsError = false,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = SendTestEmailResponse;
        return std::tuple {
            Field<&X::m_errorText> {"m_errorText"},
        };
    }
};

} // namespace client_server_protocol
