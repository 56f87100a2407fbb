#include "Call.h"

namespace quorix_server_core_impl {

Call::Call(const QByteArray &callId, qint64 roomId, const CallParty &caller, qint64 calleeUserId,
           qint64 startUtcMillis)
    : m_callId(callId)
    , m_startUtcMillis(startUtcMillis)
    , m_roomId(roomId)
    , m_caller(caller)
    , m_callee(calleeUserId)
{ }

void Call::accept(const QByteArray &calleeUserSessionId)
{
    if (m_state != CallState::Pending) {
        return;
    }
    m_state = CallState::Accepted;
    m_callee.setUserSessionId(calleeUserSessionId);
}

} // namespace quorix_server_core_impl
