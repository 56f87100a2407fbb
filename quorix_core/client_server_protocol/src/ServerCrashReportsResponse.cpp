#include "ServerCrashReportsResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

ServerCrashReportsResponse::ServerCrashReportsResponse()
    : Response(kType)
{ }

ServerCrashReportsResponse::ServerCrashReportsResponse(qint32 requestId,
                                                       const QStringList &crashReports)
    : Response(kType, requestId, ResponseError())
    , m_crashReports(crashReports)
{ }

QUORIX_MESSAGE(ServerCrashReportsResponse)

} // namespace client_server_protocol
