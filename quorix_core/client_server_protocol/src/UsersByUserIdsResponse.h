#pragma once

#include "Response.h"
#include "UserList.h"
#include "impl/MessageFields.h"
#include "impl/UserSerializer.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The requested users that exist.
class UsersByUserIdsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::UsersByUserIdsResponse;

    UsersByUserIdsResponse(qint32 requestId, const UserList &users);

    static UsersByUserIdsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const UserList &users() const { return m_users; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UsersByUserIdsResponse();

    UserList m_users;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&UsersByUserIdsResponse::m_users, SerializerCodec<UserList, UserSerializer>> {
                "m_users.toString()", Print::ToString},
        };
    }
};

} // namespace client_server_protocol
