#include "impl/CreateUsersToRoomsChartResponseTask.h"

#include "ExecutionMonitor.h"

using client_server_protocol::UsersToRoomsChartRequest;
using client_server_protocol::UsersToRoomsChartResponse;

namespace network_message_processor_impl {

CreateUsersToRoomsChartResponseTask::CreateUsersToRoomsChartResponseTask(
    const UsersToRoomsChartRequest &request, const UsersToRoomsChart &chart)
    : m_request(request)
    , m_chart(chart)
{
    setAutoDelete(true);
}

CreateUsersToRoomsChartResponseTask::~CreateUsersToRoomsChartResponseTask() = default;

void CreateUsersToRoomsChartResponseTask::run()
{
    ExecutionMonitor::execute([this] {
        // A client whose copy is current gets the null chart: the answer
        // stays small however large the organisation is.
        const bool isCurrent = m_chart.checksum() == m_request.slaveChartChecksum();
        emit done(new UsersToRoomsChartResponse(m_request.requestId(),
                                                isCurrent ? UsersToRoomsChart() : m_chart));
    });
}

} // namespace network_message_processor_impl
