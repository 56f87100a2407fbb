/*
 * Defines the null and the filled reply to account creation; success and failure share one public
 * constructor, told apart by the error.
 */
#include "CreateUserResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

CreateUserResponse::CreateUserResponse()
    : Response(kType)
{ }

CreateUserResponse::CreateUserResponse(qint32 requestId, const ResponseError &error,
                                       const User &createdUser)
    : Response(kType, requestId, error)
    , m_createdUser(createdUser)
{ }

QUORIX_MESSAGE(CreateUserResponse)

} // namespace client_server_protocol
