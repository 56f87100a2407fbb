#include "ServerCrashReportsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

ServerCrashReportsRequest::ServerCrashReportsRequest()
    : Request(kType)
{ }

ServerCrashReportsRequest::ServerCrashReportsRequest(qint32 requestId, qint32 limit)
    : Request(kType, requestId)
    , m_limit(limit)
{ }

QUORIX_MESSAGE(ServerCrashReportsRequest)

} // namespace client_server_protocol
