#include "impl/ServerCrashReportsRequestHandler.h"

#include <QFile>

#include "ApplicationLogger.h"
#include "ServerCrashReportsResponse.h"

using client_server_protocol::Response;
using client_server_protocol::ServerCrashReportsRequest;
using client_server_protocol::ServerCrashReportsResponse;

namespace network_message_processor_impl {

ServerCrashReportsRequestHandler::ServerCrashReportsRequestHandler(
    const ServerCrashReportsRequest &request)
    : m_request(request)
{ }

ServerCrashReportsRequestHandler::~ServerCrashReportsRequestHandler() = default;

Response *ServerCrashReportsRequestHandler::handle()
{
    QStringList reports;
    const QFileInfoList paths = ApplicationLogger::instance()->crashReportFilePaths();
    for (qsizetype i = paths.size() - 1; i >= 0 && reports.size() < m_request.limit(); --i) {
        QFile file(paths.at(i).absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        reports.append(QStringLiteral("File: ") + paths.at(i).absoluteFilePath()
                       + QStringLiteral("\r\n\r\n") + QString::fromUtf8(file.readAll()));
    }
    return new ServerCrashReportsResponse(m_request.requestId(), reports);
}

} // namespace network_message_processor_impl
