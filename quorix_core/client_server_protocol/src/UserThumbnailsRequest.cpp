#include "UserThumbnailsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UserThumbnailsRequest::UserThumbnailsRequest()
    : Request(kType)
{ }

UserThumbnailsRequest::UserThumbnailsRequest(qint32 requestId, const QVector<qint64> &userIds)
    : Request(kType, requestId)
    , m_userIds(userIds)
{ }

QUORIX_MESSAGE(UserThumbnailsRequest)

} // namespace client_server_protocol
