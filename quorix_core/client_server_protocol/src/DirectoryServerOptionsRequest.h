/*
 * Asks for settings without any parameters: the request id is the only value its public
 * constructor takes, and the field table is empty.
 */
#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for the stored directory server settings.
class DirectoryServerOptionsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::DirectoryServerOptionsRequest;

    // explicit keeps a plain integer from being taken as a request; the null form has its own
    // private constructor.
    explicit DirectoryServerOptionsRequest(qint32 requestId);

    static DirectoryServerOptionsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    DirectoryServerOptionsRequest();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
