/*
 * Carries the directory server settings back to the client along with the error state. The
 * settings are converted through the field table, while the text form is written by hand and uses
 * the settings' own toString(). One public constructor serves both outcomes, so a failing caller
 * passes a settings object too.
 */
#pragma once

#include "DirectoryServerOptions.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "impl/SettingsSamples.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The stored directory server settings, sent with an empty administrator
// password.
class DirectoryServerOptionsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::DirectoryServerOptionsResponse;

    DirectoryServerOptionsResponse(qint32 requestId, const ResponseError &error,
                                   const DirectoryServerOptions &directoryServerOptions);

    static DirectoryServerOptionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    // Returns a reference into this message, so it must not be kept after the message is gone.
    const DirectoryServerOptions &directoryServerOptions() const
    {
        return m_directoryServerOptions;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    DirectoryServerOptionsResponse();

    DirectoryServerOptions m_directoryServerOptions;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        // Print::None and the sensitive flag apply to the table's handling of this item and do not
        // affect the hand-written toString().
        return std::tuple {
            Field<&DirectoryServerOptionsResponse::m_directoryServerOptions> {
                .label = "m_directoryServerOptions.toString()",
                .print = Print::None,
                .sensitive = true},
        };
    }
};

} // namespace client_server_protocol
