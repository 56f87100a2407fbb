#pragma once

#include "DirectoryServerOptions.h"
#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "impl/SettingsSamples.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Stores new directory server settings; the administrator password in
// them replaces the stored one only when changeAdminPassword is set. Its
// items are all got before the settings bytes are read. Its text has no
// null flag.
class SetDirectoryServerOptionsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetDirectoryServerOptionsRequest;

    SetDirectoryServerOptionsRequest(qint32 requestId,
                                     const DirectoryServerOptions &directoryServerOptions,
                                     bool changeAdminPassword);

    static SetDirectoryServerOptionsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const DirectoryServerOptions &directoryServerOptions() const
    {
        return m_directoryServerOptions;
    }
    bool changeAdminPassword() const { return m_changeAdminPassword; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetDirectoryServerOptionsRequest();

    DirectoryServerOptions m_directoryServerOptions;
    bool m_changeAdminPassword = false;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .nullLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SetDirectoryServerOptionsRequest::m_directoryServerOptions> {
                .label = "m_directoryServerOptions.toString()",
                .print = Print::None,
                .sensitive = true},
            Field<&SetDirectoryServerOptionsRequest::m_changeAdminPassword> {
                "m_changeAdminPassword"},
        };
    }
};

class SetDirectoryServerOptionsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetDirectoryServerOptionsResponse;

    SetDirectoryServerOptionsResponse(qint32 requestId, const ResponseError &error);

    static SetDirectoryServerOptionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetDirectoryServerOptionsResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
