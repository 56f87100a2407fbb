#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace quorix_server_core_impl {

// One side of a call: the user, and the session that speaks for it once
// known (the callee's stays empty until one of its sessions accepts).
class CallParty
{
public:
    explicit CallParty(qint64 userId);
    CallParty(qint64 userId, const QByteArray &userSessionId);

    qint64 userId() const { return m_userId; }
    const QByteArray &userSessionId() const { return m_userSessionId; }
    void setUserSessionId(const QByteArray &userSessionId) { m_userSessionId = userSessionId; }

private:
    qint64 m_userId;
    QByteArray m_userSessionId;
};

} // namespace quorix_server_core_impl
