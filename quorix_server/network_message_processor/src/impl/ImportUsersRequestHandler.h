#pragma once

#include <QList>

#include "ImportUsersRequest.h"
#include "RequestHandler.h"
#include "UserToImport.h"

class Engine;

namespace network_message_processor_impl {

// Creates many accounts with their memberships at once. The engine announces
// none of it; the clients already connected are told to synchronise again
// instead, one event per connection for the whole import.
class ImportUsersRequestHandler : public RequestHandler
{
public:
    explicit ImportUsersRequestHandler(const client_server_protocol::ImportUsersRequest &request);
    ~ImportUsersRequestHandler() override;

    client_server_protocol::Response *handle() override;

    // A bad record is logged and skipped; nothing done is undone.
    static void doImport(const QList<client_server_protocol::UserToImport> &usersToImport,
                         Engine *engine);

private:
    client_server_protocol::ImportUsersRequest m_request;
};

} // namespace network_message_processor_impl
