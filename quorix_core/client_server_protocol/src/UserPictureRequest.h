#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for a user's picture unless the copy the client holds, of the
// last-modified time given, is current.
class UserPictureRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::UserPictureRequest;

    UserPictureRequest(qint32 requestId, qint64 userId, qint64 userPictureLastModifiedUtcMillis);

    static UserPictureRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    qint64 userPictureLastModifiedUtcMillis() const { return m_userPictureLastModifiedUtcMillis; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UserPictureRequest();

    qint64 m_userId = 0;
    qint64 m_userPictureLastModifiedUtcMillis = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&UserPictureRequest::m_userId> {"m_userId"},
            Field<&UserPictureRequest::m_userPictureLastModifiedUtcMillis> {
                "m_userPictureLastModifiedUtcMillis"},
        };
    }
};

} // namespace client_server_protocol
