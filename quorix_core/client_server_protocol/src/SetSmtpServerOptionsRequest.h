#pragma once

#include "Request.h"
#include "Response.h"
#include "SmtpServerOptions.h"
#include "impl/MessageFields.h"
#include "impl/SettingsSamples.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Stores new mail server settings, password included. Its text has no
// null flag.
class SetSmtpServerOptionsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetSmtpServerOptionsRequest;

    SetSmtpServerOptionsRequest(qint32 requestId, const SmtpServerOptions &smtpServerOptions);

    static SetSmtpServerOptionsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const SmtpServerOptions &smtpServerOptions() const { return m_smtpServerOptions; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetSmtpServerOptionsRequest();

    SmtpServerOptions m_smtpServerOptions;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .nullLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SetSmtpServerOptionsRequest::m_smtpServerOptions> {
                .label = "m_smtpServerOptions.toString()", .print = Print::None, .sensitive = true},
        };
    }
};

class SetSmtpServerOptionsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetSmtpServerOptionsResponse;

    SetSmtpServerOptionsResponse(qint32 requestId, const ResponseError &error);

    static SetSmtpServerOptionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetSmtpServerOptionsResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
