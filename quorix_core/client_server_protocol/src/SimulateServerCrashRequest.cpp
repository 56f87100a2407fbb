#include "SimulateServerCrashRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SimulateServerCrashRequest::SimulateServerCrashRequest()
    : Request(kType)
{ }

SimulateServerCrashRequest::SimulateServerCrashRequest(qint32 requestId, qint8 crashThreadType)
    : Request(kType, requestId)
    , m_crashThreadType(crashThreadType)
{ }

QUORIX_MESSAGE_TO_ARGS(SimulateServerCrashRequest)
QUORIX_MESSAGE_TO_STRING(SimulateServerCrashRequest)

// Never fails and logs nothing: whatever arrives, the client gets its
// answer (or its crash).
SimulateServerCrashRequest SimulateServerCrashRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint8 crashThreadType = 0;
    if (!args.getInt32(0, &requestId)) {
        requestId = 0;
    } else if (args.count() > 1 && !args.getInt8(1, &crashThreadType)) {
        crashThreadType = 0;
    }
    return SimulateServerCrashRequest(requestId, crashThreadType);
}

SimulateServerCrashResponse::SimulateServerCrashResponse()
    : Response(kType)
{ }

SimulateServerCrashResponse::SimulateServerCrashResponse(qint32 requestId,
                                                         const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE_TO_ARGS(SimulateServerCrashResponse)
QUORIX_MESSAGE_TO_STRING(SimulateServerCrashResponse)

} // namespace client_server_protocol
