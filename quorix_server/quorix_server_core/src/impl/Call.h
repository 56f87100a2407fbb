#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "CallParty.h"
#include "CallState.h"

namespace quorix_server_core_impl {

// One call between two users as the call manager keeps it. The call id is
// the caller client's choice and is compared byte for byte.
class Call
{
public:
    Call(const QByteArray &callId, qint64 roomId, const CallParty &caller, qint64 calleeUserId,
         qint64 startUtcMillis);

    const QByteArray &callId() const { return m_callId; }
    qint64 startUtcMillis() const { return m_startUtcMillis; }
    CallState state() const { return m_state; }
    qint64 roomId() const { return m_roomId; }
    const CallParty &caller() const { return m_caller; }
    const CallParty &callee() const { return m_callee; }

    // Only a pending call can be accepted; any other state stays as it is.
    void accept(const QByteArray &calleeUserSessionId);
    void end() { m_state = CallState::Ended; }

private:
    QByteArray m_callId;
    qint64 m_startUtcMillis;
    CallState m_state = CallState::Pending;
    qint64 m_roomId;
    CallParty m_caller;
    CallParty m_callee;
};

} // namespace quorix_server_core_impl
