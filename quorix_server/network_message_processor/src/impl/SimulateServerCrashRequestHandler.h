#pragma once

#include "RequestHandler.h"
#include "SimulateServerCrashRequest.h"

namespace network_message_processor_impl {

// The administrators' test of the crash reports: a fault in the handling
// thread or in a new worker thread, or nothing at all.
class SimulateServerCrashRequestHandler : public RequestHandler
{
public:
    static constexpr qint8 kCrashInCurrentThread = 0;
    static constexpr qint8 kCrashInWorkerThread = 1;

    explicit SimulateServerCrashRequestHandler(
        const client_server_protocol::SimulateServerCrashRequest &request);
    ~SimulateServerCrashRequestHandler() override;

    void start() override;

private:
    client_server_protocol::SimulateServerCrashRequest m_request;
};

} // namespace network_message_processor_impl
