#pragma once

#include "Request.h"
#include "Response.h"
#include "ServerSslOptions.h"
#include "impl/MessageFields.h"
#include "impl/SettingsSamples.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Stores new certificate settings; the key password in them replaces the
// stored one only when changePrivateKeyPassword is set. Its items are all
// got before the settings bytes are read, so a missing flag logs nothing
// of the settings. Its text has no null flag.
class SetServerSslOptionsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetServerSslOptionsRequest;

    SetServerSslOptionsRequest(qint32 requestId, const ServerSslOptions &serverSslOptions,
                               bool changePrivateKeyPassword);

    static SetServerSslOptionsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const ServerSslOptions &serverSslOptions() const { return m_serverSslOptions; }
    bool changePrivateKeyPassword() const { return m_changePrivateKeyPassword; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetServerSslOptionsRequest();

    ServerSslOptions m_serverSslOptions;
    bool m_changePrivateKeyPassword = false;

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
            Field<&SetServerSslOptionsRequest::m_serverSslOptions> {
                .label = "m_serverSslOptions.toString()", .print = Print::None, .sensitive = true},
            Field<&SetServerSslOptionsRequest::m_changePrivateKeyPassword> {
                "m_changePrivateKeyPassword"},
        };
    }
};

class SetServerSslOptionsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetServerSslOptionsResponse;

    SetServerSslOptionsResponse(qint32 requestId, const ResponseError &error);

    static SetServerSslOptionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetServerSslOptionsResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
