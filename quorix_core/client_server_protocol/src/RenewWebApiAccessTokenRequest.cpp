#include "RenewWebApiAccessTokenRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

RenewWebApiAccessTokenRequest::RenewWebApiAccessTokenRequest()
    : Request(kType)
{ }

RenewWebApiAccessTokenRequest::RenewWebApiAccessTokenRequest(qint32 requestId, qint64 targetUserId,
                                                             qint64 expireUtcInMillis)
    : Request(kType, requestId)
    , m_targetUserId(targetUserId)
    , m_expireUtcInMillis(expireUtcInMillis)
{ }

QUORIX_MESSAGE(RenewWebApiAccessTokenRequest)

} // namespace client_server_protocol
