#include "IsUserNameAvailableRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

IsUserNameAvailableRequest::IsUserNameAvailableRequest()
    : Request(kType)
{ }

IsUserNameAvailableRequest::IsUserNameAvailableRequest(qint32 requestId, const QString &userName)
    : Request(kType, requestId)
    , m_userName(userName)
{ }

QUORIX_MESSAGE(IsUserNameAvailableRequest)

IsUserNameAvailableResponse::IsUserNameAvailableResponse()
    : Response(kType)
{ }

IsUserNameAvailableResponse::IsUserNameAvailableResponse(qint32 requestId, bool isUserNameAvailable)
    : Response(kType, requestId, ResponseError())
    , m_isUserNameAvailable(isUserNameAvailable)
{ }

QUORIX_MESSAGE(IsUserNameAvailableResponse)

} // namespace client_server_protocol
