#pragma once

#include <QObject>
#include <QRunnable>

#include "UsersToRoomsChart.h"
#include "UsersToRoomsChartRequest.h"
#include "UsersToRoomsChartResponse.h"

namespace network_message_processor_impl {

// Checksums a chart built on the main thread and makes the response on a
// pool thread: the hash runs over every user, room and membership the
// requester sees, which is too much work for the event loop. The pool
// deletes the task after run; the response leaves it through done.
class CreateUsersToRoomsChartResponseTask : public QObject, public QRunnable
{
    Q_OBJECT

public:
    CreateUsersToRoomsChartResponseTask(
        const client_server_protocol::UsersToRoomsChartRequest &request,
        const UsersToRoomsChart &chart);
    ~CreateUsersToRoomsChartResponseTask() override;

    void run() override;

signals:
    // The receiver takes ownership of the response.
    void done(client_server_protocol::UsersToRoomsChartResponse *response);

private:
    client_server_protocol::UsersToRoomsChartRequest m_request;
    UsersToRoomsChart m_chart;
};

} // namespace network_message_processor_impl
