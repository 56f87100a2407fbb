#include "UserPictureRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UserPictureRequest::UserPictureRequest()
    : Request(kType)
{ }

UserPictureRequest::UserPictureRequest(qint32 requestId, qint64 userId,
                                       qint64 userPictureLastModifiedUtcMillis)
    : Request(kType, requestId)
    , m_userId(userId)
    , m_userPictureLastModifiedUtcMillis(userPictureLastModifiedUtcMillis)
{ }

QUORIX_MESSAGE(UserPictureRequest)

} // namespace client_server_protocol
