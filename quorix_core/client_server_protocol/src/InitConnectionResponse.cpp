#include "InitConnectionResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

InitConnectionResponse::InitConnectionResponse()
    : Response(kType)
{ }

InitConnectionResponse::InitConnectionResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

InitConnectionResponse::InitConnectionResponse(qint32 requestId, Status status)
    : Response(kType, requestId, ResponseError())
    , m_status(status)
{ }

QUORIX_MESSAGE(InitConnectionResponse)

InitConnectionResponse::Status InitConnectionResponse::castToStatus(qint8 statusValue)
{
    switch (statusValue) {
    case Success:
        return Success;
    case NoSuchUserSessionError:
        return NoSuchUserSessionError;
    case UnknownError:
        return UnknownError;
    default:
        break;
    }
    qCritical() << "Unexpected statusValue:" << statusValue;
    return UnknownError;
}

} // namespace client_server_protocol
