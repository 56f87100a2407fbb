/*
 * Declares the answer that carries the users a search found. It has no error to set, so a search
 * without a match and a search that was refused cannot be told apart by error(), which is NoError
 * on each response built with the public constructor.
 */
#pragma once

#include "Response.h"
#include "UserList.h"
#include "impl/MessageFields.h"
#include "impl/UserSerializer.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The users a search found.
class SearchUserResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SearchUserResponse;

    SearchUserResponse(qint32 requestId, const UserList &foundUsers);

    static SearchUserResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const UserList &foundUsers() const { return m_foundUsers; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SearchUserResponse();

    UserList m_foundUsers;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    // UserList goes through UserSerializer, named here as the field's codec, and is printed by its
    // own toString().
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SearchUserResponse::m_foundUsers, SerializerCodec<UserList, UserSerializer>> {
                "m_foundUsers.toString()", Print::ToString},
        };
    }
};

} // namespace client_server_protocol
