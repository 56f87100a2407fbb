#include "impl/UsersToRoomsChartRequestHandler.h"

#include <QThreadPool>

#include "QuorixServer.h"
#include "UsersToRoomsChartBuilder.h"
#include "impl/CreateUsersToRoomsChartResponseTask.h"

using client_server_protocol::UsersToRoomsChartRequest;

namespace network_message_processor_impl {

UsersToRoomsChartRequestHandler::UsersToRoomsChartRequestHandler(
    const UsersToRoomsChartRequest &request)
    : m_request(request)
{ }

UsersToRoomsChartRequestHandler::~UsersToRoomsChartRequestHandler() = default;

void UsersToRoomsChartRequestHandler::start()
{
    // The engine runs without locks, so the chart is read here; only the
    // checksum goes to the pool.
    const UsersToRoomsChart chart
        = UsersToRoomsChartBuilder(userId(), server()->engine()).buildForUser();
    auto *task = new CreateUsersToRoomsChartResponseTask(m_request, chart);
    // done comes from a pool thread, so finalize runs queued on this one.
    connect(task, &CreateUsersToRoomsChartResponseTask::done, this,
            &UsersToRoomsChartRequestHandler::finalize);
    QThreadPool::globalInstance()->start(task, 0);
}

} // namespace network_message_processor_impl
