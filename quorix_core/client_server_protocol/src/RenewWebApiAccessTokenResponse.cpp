#include "RenewWebApiAccessTokenResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

RenewWebApiAccessTokenResponse::RenewWebApiAccessTokenResponse()
    : Response(kType)
{ }

RenewWebApiAccessTokenResponse::RenewWebApiAccessTokenResponse(qint32 requestId,
                                                               const QByteArray &webApiAccessToken)
    : Response(kType, requestId, ResponseError())
    , m_webApiAccessToken(webApiAccessToken)
{ }

QUORIX_MESSAGE(RenewWebApiAccessTokenResponse)

} // namespace client_server_protocol
