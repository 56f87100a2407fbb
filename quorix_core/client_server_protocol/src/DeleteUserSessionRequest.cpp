/*
 * Defines the request to end a user session and its reply. The request's fromArgs is written by
 * hand, while its other conversions and the whole reply come from the macros.
 */
#include "DeleteUserSessionRequest.h"

#include "impl/MessageCodec.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

DeleteUserSessionRequest::DeleteUserSessionRequest()
    : Request(kType)
{ }

DeleteUserSessionRequest::DeleteUserSessionRequest(qint32 requestId,
                                                   const QByteArray &userSessionIdHash)
    : Request(kType, requestId)
    , m_userSessionIdHash(userSessionIdHash)
{ }

QUORIX_MESSAGE_TO_ARGS(DeleteUserSessionRequest)
QUORIX_MESSAGE_TO_STRING(DeleteUserSessionRequest)

// A failed read logs only what the reader met, not the items.
DeleteUserSessionRequest DeleteUserSessionRequest::fromArgs(const ArgList &args)
{
    // Reads must follow the payload order, request id first and then the hash. One check after
    // both reads covers either failure, and the values are not used before it.
    ArgReader reader(args);
    const qint32 requestId = reader.readInt32();
    const QByteArray userSessionIdHash = reader.readByteArray();
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        // The default constructor gives the null form, so the caller gets no partly read request.
        return DeleteUserSessionRequest();
    }
    return DeleteUserSessionRequest(requestId, userSessionIdHash);
}

DeleteUserSessionResponse::DeleteUserSessionResponse()
    : Response(kType)
{ }

DeleteUserSessionResponse::DeleteUserSessionResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(DeleteUserSessionResponse)

} // namespace client_server_protocol
