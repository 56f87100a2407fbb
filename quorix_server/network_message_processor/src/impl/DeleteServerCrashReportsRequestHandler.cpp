#include "impl/DeleteServerCrashReportsRequestHandler.h"

#include "ApplicationLogger.h"
#include "ResponseError.h"

using client_server_protocol::DeleteServerCrashReportsRequest;
using client_server_protocol::DeleteServerCrashReportsResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

DeleteServerCrashReportsRequestHandler::DeleteServerCrashReportsRequestHandler(
    const DeleteServerCrashReportsRequest &request)
    : m_request(request)
{ }

DeleteServerCrashReportsRequestHandler::~DeleteServerCrashReportsRequestHandler() = default;

Response *DeleteServerCrashReportsRequestHandler::handle()
{
    ApplicationLogger::instance()->deleteCrashReports();
    return new DeleteServerCrashReportsResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
