#include "UserPicturesChecksumRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UserPicturesChecksumRequest::UserPicturesChecksumRequest()
    : Request(kType)
{ }

UserPicturesChecksumRequest::UserPicturesChecksumRequest(qint32 requestId)
    : Request(kType, requestId)
{ }

QUORIX_MESSAGE(UserPicturesChecksumRequest)

} // namespace client_server_protocol
