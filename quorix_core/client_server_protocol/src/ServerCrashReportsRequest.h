#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for the latest crash reports.
class ServerCrashReportsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::ServerCrashReportsRequest;

    ServerCrashReportsRequest(qint32 requestId, qint32 limit);

    static ServerCrashReportsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint32 limit() const { return m_limit; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    ServerCrashReportsRequest();

    qint32 m_limit = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&ServerCrashReportsRequest::m_limit> {"m_limit"},
        };
    }
};

} // namespace client_server_protocol
