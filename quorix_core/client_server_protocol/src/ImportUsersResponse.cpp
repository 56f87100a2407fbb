#include "ImportUsersResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

ImportUsersResponse::ImportUsersResponse()
    : Response(kType)
{ }

ImportUsersResponse::ImportUsersResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(ImportUsersResponse)

} // namespace client_server_protocol
