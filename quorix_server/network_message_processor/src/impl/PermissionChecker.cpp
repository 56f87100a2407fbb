#include "PermissionChecker.h"

namespace network_message_processor_impl {

PermissionChecker::PermissionChecker(qint64 userId, Engine *engine)
    : m_userId(userId)
    , m_engine(engine)
{ }

Permission PermissionChecker::checkPermission(
    const client_server_protocol::NetworkMessage &message) const
{
    Q_UNUSED(message);
    return Permission::denied();
}

} // namespace network_message_processor_impl
