#include "UserPicturesChecksumResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UserPicturesChecksumResponse::UserPicturesChecksumResponse()
    : Response(kType)
{ }

UserPicturesChecksumResponse::UserPicturesChecksumResponse(
    qint32 requestId, const QByteArray &byMutualRoomsUserPicturesChecksum,
    const QByteArray &allUserPicturesChecksum)
    : Response(kType, requestId, ResponseError())
    , m_byMutualRoomsUserPicturesChecksum(byMutualRoomsUserPicturesChecksum)
    , m_allUserPicturesChecksum(allUserPicturesChecksum)
{ }

QUORIX_MESSAGE(UserPicturesChecksumResponse)

} // namespace client_server_protocol
