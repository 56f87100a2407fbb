#pragma once

#include "NetworkMessage.h"
#include "Permission.h"

class Engine;

namespace network_message_processor_impl {

// Decides whether a user may send a message type: always, as an
// administrator, or by the permission watcher of that type asked once. A
// type without a rule is refused. Made for one check and thrown away; every
// watcher it asks lives only for that question.
class PermissionChecker
{
public:
    PermissionChecker(qint64 userId, Engine *engine);

    Permission checkPermission(const client_server_protocol::NetworkMessage &message) const;

private:
    qint64 m_userId;
    Engine *m_engine;
};

} // namespace network_message_processor_impl
