/*
 * Returns the created account together with the request's error state. There is no separate error
 * constructor, so a failing caller still has to pass a User. The single field entry links that
 * user to its serializer and its printed text.
 */
#pragma once

#include "Response.h"
#include "User.h"
#include "impl/MessageFields.h"
#include "impl/UserSerializer.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The account as stored after its creation; a null user with the error when
// it failed.
class CreateUserResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::CreateUserResponse;

    CreateUserResponse(qint32 requestId, const ResponseError &error, const User &createdUser);

    static CreateUserResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const User &createdUser() const { return m_createdUser; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    CreateUserResponse();

    User m_createdUser;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        // The second template argument names the codec: the User is converted through
        // UserSerializer, and the label matches the toString() text that Print::ToString selects.
        return std::tuple {
            Field<&CreateUserResponse::m_createdUser, SerializerCodec<User, UserSerializer>> {
                "m_createdUser.toString()", Print::ToString},
        };
    }
};

} // namespace client_server_protocol
