#pragma once

#include "Response.h"
#include "SmtpServerOptions.h"
#include "impl/MessageFields.h"
#include "impl/SettingsSamples.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The stored mail server settings, the account's password included.
// Unreadable settings bytes give the null settings, not a failed read.
class SmtpServerOptionsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SmtpServerOptionsResponse;

    SmtpServerOptionsResponse(qint32 requestId, const ResponseError &error,
                              const SmtpServerOptions &smtpServerOptions);

    static SmtpServerOptionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const SmtpServerOptions &smtpServerOptions() const { return m_smtpServerOptions; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SmtpServerOptionsResponse();

    SmtpServerOptions m_smtpServerOptions;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SmtpServerOptionsResponse::m_smtpServerOptions> {
                .label = "m_smtpServerOptions.toString()", .print = Print::None, .sensitive = true},
        };
    }
};

} // namespace client_server_protocol
