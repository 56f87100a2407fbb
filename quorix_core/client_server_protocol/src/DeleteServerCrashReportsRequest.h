/*
 * Pairs a request that takes no parameters with a reply that reports the outcome. Both field
 * tables are empty, so the payloads consist of what the Request and Response bases contribute, and
 * the type code says what is to be done.
 */
#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Removes every crash report.
class DeleteServerCrashReportsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::DeleteServerCrashReportsRequest;

    // explicit stops a bare integer from turning into a request to delete every report.
    explicit DeleteServerCrashReportsRequest(qint32 requestId);

    static DeleteServerCrashReportsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    DeleteServerCrashReportsRequest();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields() { return std::tuple<>(); }
};

// Gives the outcome for the whole set of reports; there is no member for a count or for the
// reports that were removed.
class DeleteServerCrashReportsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::DeleteServerCrashReportsResponse;

    DeleteServerCrashReportsResponse(qint32 requestId, const ResponseError &error);

    static DeleteServerCrashReportsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    DeleteServerCrashReportsResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
