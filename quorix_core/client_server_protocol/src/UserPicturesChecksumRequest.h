#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for checksums over the pictures of the users who share a room with
// the sender and over those of all users.
class UserPicturesChecksumRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::UserPicturesChecksumRequest;

    explicit UserPicturesChecksumRequest(qint32 requestId);

    static UserPicturesChecksumRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UserPicturesChecksumRequest();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
