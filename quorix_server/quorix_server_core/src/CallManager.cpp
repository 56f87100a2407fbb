#include "CallManager.h"

#include <QDateTime>
#include <QDebug>
#include <QTimer>

#include "CallAcceptedEvent.h"
#include "CallEndedEvent.h"
#include "IncomingCallEvent.h"
#include "NetworkMessage.h"
#include "PushNotificationSender.h"
#include "QuorixServer.h"
#include "TcpConnection.h"
#include "TcpConnectionList.h"
#include "TcpConnectionPool.h"
#include "UserSession.h"
#include "UserSessionPool.h"

using client_server_protocol::CallAcceptedEvent;
using client_server_protocol::CallEndedEvent;
using client_server_protocol::CallEndReason;
using client_server_protocol::IncomingCallEvent;
using quorix_server_core_impl::Call;
using quorix_server_core_impl::CallParty;
using quorix_server_core_impl::CallState;

namespace {

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// Logs name a session by its public hash: the id itself is the credential a
// reconnecting client shows.
QString sessionText(const QByteArray &userSessionId)
{
    if (userSessionId.isEmpty()) {
        return QString();
    }
    return hex(client_server_protocol::NetworkMessage::userSessionIdHash(userSessionId));
}

// The debug line of a request about one call: its title, the call and the
// requesting user (under the label of its part in the call) with its
// session.
void logCallRequest(const char *title, const QByteArray &callId, const char *userLabel,
                    const UserSession *session)
{
    qDebug().noquote() << QStringLiteral("%1\n  callId: %2\n  %3: %4, session: %5")
                              .arg(QLatin1String(title), hex(callId), QLatin1String(userLabel))
                              .arg(session->userId())
                              .arg(sessionText(session->userSessionId()));
}

} // namespace

CallManager::CallManager(QuorixServer *server)
    : QObject(server)
    , m_server(server)
    , m_timer(new QTimer(this))
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    m_timer->setInterval(kTimerIntervalMillis);
    connect(m_timer, &QTimer::timeout, this, &CallManager::onTimer);
    m_timer->start();
    // A call must not outlive the sessions that carry it: nothing would ever
    // end it, and the other side would ring or talk into nothing.
    connect(server->userSessionPool(), &UserSessionPool::userSessionIsAboutToBeDestroyed, this,
            &CallManager::onUserSessionIsAboutToBeDestroyed);
}

CallManager::~CallManager() = default;

void CallManager::setUtcMillisClock(UtcMillisClock clock)
{
    m_clock = std::move(clock);
}

bool CallManager::startCall(UserSession *callerSession, const QByteArray &callId, qint64 roomId,
                            qint64 calleeUserId)
{
    qDebug().noquote() << QStringLiteral("Start call request received"
                                         "\n  callId: %1\n  caller: %2, session: %3"
                                         "\n  callee: %4")
                              .arg(hex(callId))
                              .arg(callerSession->userId())
                              .arg(sessionText(callerSession->userSessionId()))
                              .arg(calleeUserId);
    // Every later request names the call by its id alone: a second call under
    // the same id could never be reached.
    if (findCall(callId)) {
        qWarning().noquote()
            << QStringLiteral("Call id already in use\n  callId: %1").arg(hex(callId));
        return false;
    }
    const Call call(callId, roomId,
                    CallParty(callerSession->userId(), callerSession->userSessionId()),
                    calleeUserId, m_clock());
    bool isReached = false;
    for (UserSession *calleeSession :
         m_server->userSessionPool()->findUserSessionsByUserId(calleeUserId)) {
        isReached = sendIncomingCallEvent(call, calleeSession) || isReached;
    }
    if (isReached) {
        m_calls.append(call);
    }
    return isReached;
}

bool CallManager::acceptCall(UserSession *acceptingSession, const QByteArray &callId)
{
    logCallRequest("Accept call request received", callId, "callee", acceptingSession);
    Call *call = findCall(callId);
    // A call is the callee's to take; to anybody else it does not exist.
    if (!call || call->callee().userId() != acceptingSession->userId()) {
        return false;
    }
    if (call->state() == CallState::Pending) {
        if (sendCallAcceptedEvent(*call)) {
            sendCallEndedEventToUser(acceptingSession->userId(), acceptingSession, callId,
                                     CallEndReason::AnsweredElsewhere);
            call->accept(acceptingSession->userSessionId());
        } else {
            // The caller is gone: the callee's other devices must stop
            // ringing, the accepting one learns it from the answer.
            sendCallEndedEventToUser(acceptingSession->userId(), acceptingSession, callId,
                                     CallEndReason::Canceled);
            call->end();
        }
    }
    return call->state() == CallState::Accepted;
}

void CallManager::endCall(UserSession *endingSession, const QByteArray &callId)
{
    logCallRequest("End call command received", callId, "userId", endingSession);
    Call *call = findCall(callId);
    // Only the two users of a call may end it; to anybody else it does not
    // exist.
    if (!call
        || (endingSession->userId() != call->caller().userId()
            && endingSession->userId() != call->callee().userId())) {
        qDebug().noquote() << QStringLiteral("Call not found\n  callId: %1").arg(hex(callId));
        return;
    }
    endListedCall(call, endingSession);
}

void CallManager::endListedCall(Call *call, const UserSession *endingSession)
{
    switch (call->state()) {
    case CallState::Pending:
        endPendingCall(call, endingSession);
        break;
    case CallState::Accepted: {
        // The accepting session speaks for the callee even when both sides
        // are the same user.
        const bool isCallerSide = endingSession->userSessionId() != call->callee().userSessionId()
            && endingSession->userId() == call->caller().userId();
        sendCallEndedEvent(isCallerSide ? call->callee().userSessionId()
                                        : call->caller().userSessionId(),
                           call->callId(), CallEndReason::RemoteEnded);
        call->end();
        break;
    }
    case CallState::Ended:
        break;
    }
}

void CallManager::endPendingCall(Call *call, const UserSession *endingSession)
{
    if (endingSession->userId() == call->caller().userId()) {
        sendCallEndedEventToUser(call->callee().userId(), nullptr, call->callId(),
                                 CallEndReason::Canceled);
    } else {
        sendCallEndedEventToUser(endingSession->userId(), endingSession, call->callId(),
                                 CallEndReason::DeclinedElsewhere);
        sendCallEndedEvent(call->caller().userSessionId(), call->callId(), CallEndReason::Declined);
    }
    call->end();
}

Call *CallManager::findCall(const QByteArray &callId)
{
    for (Call &call : m_calls) {
        if (call.callId() == callId) {
            return &call;
        }
    }
    return nullptr;
}

TcpConnection *CallManager::findConnection(const QByteArray &userSessionId) const
{
    const TcpConnectionList connections
        = m_server->tcpConnectionPool()->connectionsByUserSessionId(userSessionId);
    return connections.isEmpty() ? nullptr : connections.first();
}

bool CallManager::sendIncomingCallEvent(const Call &call, UserSession *calleeSession)
{
    TcpConnection *connection = findConnection(calleeSession->userSessionId());
    if (!connection) {
        return sendIncomingCallPushNotification(call, calleeSession);
    }
    connection->sendToClient(
        IncomingCallEvent(call.callId(), call.roomId(), call.caller().userId()));
    qDebug().noquote() << QStringLiteral("Incoming call event sent"
                                         "\n  callId: %1\n  caller: %2, session: %3"
                                         "\n  callee: %4, session: %5")
                              .arg(hex(call.callId()))
                              .arg(call.caller().userId())
                              .arg(sessionText(call.caller().userSessionId()))
                              .arg(call.callee().userId())
                              .arg(sessionText(calleeSession->userSessionId()));
    return true;
}

bool CallManager::sendIncomingCallPushNotification(const Call &call, UserSession *calleeSession)
{
    const QString pushToken = calleeSession->voIpDeviceToken();
    if (pushToken.isEmpty()) {
        return false;
    }
    PushNotificationSender *sender = m_server->pushNotificationSender();
    sender->sendCallPushNotification(PushNotificationSender::createCallPushNotification(
        calleeSession->clientType(), m_server->engine(), pushToken, call.callId(), call.roomId(),
        call.caller().userId(), call.callee().userId(),
        calleeSession->isClientSignedByProductionCertificate(),
        calleeSession->pushNotificationEncryptionKey()));
    return true;
}

bool CallManager::sendCallAcceptedEvent(const Call &call)
{
    TcpConnection *connection = findConnection(call.caller().userSessionId());
    if (!connection) {
        return false;
    }
    connection->sendToClient(CallAcceptedEvent(call.callId()));
    qDebug().noquote() << QStringLiteral("Call accepted event sent"
                                         "\n  callId: %1\n  caller: %2, session: %3"
                                         "\n  callee: %4, session: %5")
                              .arg(hex(call.callId()))
                              .arg(call.caller().userId())
                              .arg(sessionText(call.caller().userSessionId()))
                              .arg(call.callee().userId())
                              .arg(sessionText(call.callee().userSessionId()));
    return true;
}

void CallManager::sendCallEndedEvent(const QByteArray &userSessionId, const QByteArray &callId,
                                     CallEndReason reason)
{
    const QString items = QStringLiteral("\n  callId:  %1\n  reason:  %2\n  session: %3")
                              .arg(hex(callId), reason.name(), sessionText(userSessionId));
    TcpConnection *connection = findConnection(userSessionId);
    if (!connection) {
        qWarning().noquote() << "Unable to send CallEndedEvent (connection not found)" + items;
        return;
    }
    connection->sendToClient(CallEndedEvent(callId, reason));
    qDebug().noquote() << "Call ended event sent" + items;
}

void CallManager::sendCallEndedEventToUser(qint64 userId, const UserSession *exceptSession,
                                           const QByteArray &callId, CallEndReason reason)
{
    for (const UserSession *session :
         m_server->userSessionPool()->findUserSessionsByUserId(userId)) {
        if (session != exceptSession) {
            sendCallEndedEvent(session->userSessionId(), callId, reason);
        }
    }
}

void CallManager::onTimer()
{
    endUnansweredCalls();
    removeEndedCalls();
}

void CallManager::endUnansweredCalls()
{
    const qint64 now = m_clock();
    for (qsizetype i = 0; i < m_calls.size();) {
        const Call &call = m_calls.at(i);
        if (call.state() != CallState::Pending
            || call.startUtcMillis() + kUnansweredCallTimeoutMillis >= now) {
            ++i;
            continue;
        }
        sendCallEndedEvent(call.caller().userSessionId(), call.callId(), CallEndReason::Unanswered);
        sendCallEndedEventToUser(call.callee().userId(), nullptr, call.callId(),
                                 CallEndReason::Unanswered);
        m_calls.removeAt(i);
    }
}

void CallManager::removeEndedCalls()
{
    m_calls.removeIf([](const Call &call) { return call.state() == CallState::Ended; });
}

void CallManager::onUserSessionIsAboutToBeDestroyed(UserSession *userSession)
{
    // As if the ending session had sent the end itself; the session is still
    // in the pool, so its user's other sessions are told as usual.
    const QByteArray &userSessionId = userSession->userSessionId();
    for (Call &call : m_calls) {
        const bool isCaller = call.caller().userSessionId() == userSessionId;
        const bool isAcceptedCallee
            = call.state() == CallState::Accepted && call.callee().userSessionId() == userSessionId;
        if (call.state() == CallState::Ended || !(isCaller || isAcceptedCallee)) {
            continue;
        }
        qDebug().noquote() << QStringLiteral("Call ended with its session"
                                             "\n  callId: %1\n  session: %2")
                                  .arg(hex(call.callId()), sessionText(userSessionId));
        endListedCall(&call, userSession);
    }
}
