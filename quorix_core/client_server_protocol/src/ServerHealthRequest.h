#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for the server's health figures.
class ServerHealthRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::ServerHealthRequest;

    explicit ServerHealthRequest(qint32 requestId);

    static ServerHealthRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    ServerHealthRequest();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
