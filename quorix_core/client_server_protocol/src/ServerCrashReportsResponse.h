#pragma once

#include <QStringList>

#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The crash reports, one text each; only their number shows. No error
// travels.
class ServerCrashReportsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::ServerCrashReportsResponse;

    ServerCrashReportsResponse(qint32 requestId, const QStringList &crashReports);

    static ServerCrashReportsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QStringList &crashReports() const { return m_crashReports; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    ServerCrashReportsResponse();

    QStringList m_crashReports;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&ServerCrashReportsResponse::m_crashReports> {"m_crashReports.size()",
                                                                Print::Size},
        };
    }
};

} // namespace client_server_protocol
