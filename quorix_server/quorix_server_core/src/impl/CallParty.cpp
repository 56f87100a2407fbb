#include "CallParty.h"

namespace quorix_server_core_impl {

CallParty::CallParty(qint64 userId)
    : m_userId(userId)
{ }

CallParty::CallParty(qint64 userId, const QByteArray &userSessionId)
    : m_userId(userId)
    , m_userSessionId(userSessionId)
{ }

} // namespace quorix_server_core_impl
