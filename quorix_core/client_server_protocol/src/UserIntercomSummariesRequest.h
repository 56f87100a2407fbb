#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for the intercom summaries of the users who share a room with the
// sender.
class UserIntercomSummariesRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::UserIntercomSummariesRequest;

    explicit UserIntercomSummariesRequest(qint32 requestId);

    static UserIntercomSummariesRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UserIntercomSummariesRequest();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
