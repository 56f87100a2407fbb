/*
 * Defines the request to delete the server's crash reports and its reply. Neither class has
 * members of its own, so the constructors only pass values to their bases.
 */
#include "DeleteServerCrashReportsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

DeleteServerCrashReportsRequest::DeleteServerCrashReportsRequest()
    : Request(kType)
{ }

// A request built here differs from the null form by its request id argument.
DeleteServerCrashReportsRequest::DeleteServerCrashReportsRequest(qint32 requestId)
    : Request(kType, requestId)
{ }

QUORIX_MESSAGE(DeleteServerCrashReportsRequest)

DeleteServerCrashReportsResponse::DeleteServerCrashReportsResponse()
    : Response(kType)
{ }

DeleteServerCrashReportsResponse::DeleteServerCrashReportsResponse(qint32 requestId,
                                                                   const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(DeleteServerCrashReportsResponse)

} // namespace client_server_protocol
