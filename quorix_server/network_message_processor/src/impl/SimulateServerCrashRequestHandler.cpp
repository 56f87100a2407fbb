#include "impl/SimulateServerCrashRequestHandler.h"

#include "ExecutionMonitor.h"
#include "SimulateServerCrashRequest.h"

using client_server_protocol::ResponseError;
using client_server_protocol::SimulateServerCrashRequest;
using client_server_protocol::SimulateServerCrashResponse;

namespace network_message_processor_impl {

SimulateServerCrashRequestHandler::SimulateServerCrashRequestHandler(
    const SimulateServerCrashRequest &request)
    : m_request(request)
{ }

SimulateServerCrashRequestHandler::~SimulateServerCrashRequestHandler() = default;

void SimulateServerCrashRequestHandler::start()
{
    switch (m_request.crashThreadType()) {
    case kCrashInCurrentThread:
        // Does not return: the crash reporter ends the process.
        ExecutionMonitor::simulateCrashInCurrentThread();
        break;
    case kCrashInWorkerThread:
        ExecutionMonitor::simulateCrashInWorkerThread();
        break;
    default:
        break;
    }
    finalize(new SimulateServerCrashResponse(m_request.requestId(), ResponseError()));
}

} // namespace network_message_processor_impl
