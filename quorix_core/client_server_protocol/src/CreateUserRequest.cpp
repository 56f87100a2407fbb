/*
 * Defines the null and the filled account request; the macro supplies fromArgs, toArgs and
 * toString, working from the header's traits and field table.
 */
#include "CreateUserRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

CreateUserRequest::CreateUserRequest()
    : Request(kType)
{ }

CreateUserRequest::CreateUserRequest(qint32 requestId, const QString &userName,
                                     const QString &password, const UserProperties &userProperties)
    : Request(kType, requestId)
    , m_userName(userName)
    , m_password(password)
    , m_userProperties(userProperties)
{ }

QUORIX_MESSAGE(CreateUserRequest)

} // namespace client_server_protocol
