#include "SetUserPictureRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetUserPictureRequest::SetUserPictureRequest()
    : Request(kType)
{ }

SetUserPictureRequest::SetUserPictureRequest(qint32 requestId, qint64 userId,
                                             const QByteArray &userPictureData,
                                             const UserPictureProperties &userPictureProperties)
    : Request(kType, requestId)
    , m_userId(userId)
    , m_userPictureData(userPictureData)
    , m_userPictureProperties(userPictureProperties)
{ }

QUORIX_MESSAGE(SetUserPictureRequest)

SetUserPictureResponse::SetUserPictureResponse()
    : Response(kType)
{ }

SetUserPictureResponse::SetUserPictureResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetUserPictureResponse)

} // namespace client_server_protocol
