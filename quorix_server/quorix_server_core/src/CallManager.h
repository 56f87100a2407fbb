#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

#include <functional>

#include "CallEndReason.h"
#include "impl/Call.h"

class QTimer;
class QuorixServer;
class TcpConnection;
class UserSession;

// Keeps the calls between two users and carries their signalling: rings
// every session of the callee (by event, or by push for a session without a
// connection), tells the caller of the accept, tells both sides of the end
// and why, and ends calls that nobody answers within a minute. The media of
// a call never pass through here. Calls live in memory only.
class CallManager : public QObject
{
public:
    static constexpr int kTimerIntervalMillis = 1000;
    static constexpr qint64 kUnansweredCallTimeoutMillis = 60000;

    using UtcMillisClock = std::function<qint64()>;

    explicit CallManager(QuorixServer *server);
    ~CallManager() override;

    // True when at least one session of the callee was reached; only then is
    // the call kept.
    bool startCall(UserSession *callerSession, const QByteArray &callId, qint64 roomId,
                   qint64 calleeUserId);
    // True when the call is accepted afterwards.
    bool acceptCall(UserSession *acceptingSession, const QByteArray &callId);
    void endCall(UserSession *endingSession, const QByteArray &callId);

    // The manager's timer runs this every second: unanswered calls end, ended
    // ones leave the list.
    void onTimer();
    int numberOfCalls() const { return int(m_calls.size()); }
    // Tests drive time themselves.
    void setUtcMillisClock(UtcMillisClock clock);

private:
    using Call = quorix_server_core_impl::Call;

    Call *findCall(const QByteArray &callId);
    TcpConnection *findConnection(const QByteArray &userSessionId) const;
    bool sendIncomingCallEvent(const Call &call, UserSession *calleeSession);
    bool sendIncomingCallPushNotification(const Call &call, UserSession *calleeSession);
    bool sendCallAcceptedEvent(const Call &call);
    void sendCallEndedEvent(const QByteArray &userSessionId, const QByteArray &callId,
                            client_server_protocol::CallEndReason reason);
    // Every session of the user but the one given, which may be null.
    void sendCallEndedEventToUser(qint64 userId, const UserSession *exceptSession,
                                  const QByteArray &callId,
                                  client_server_protocol::CallEndReason reason);
    void endPendingCall(Call *call, const UserSession *endingSession);
    void endListedCall(Call *call, const UserSession *endingSession);
    void endUnansweredCalls();
    void removeEndedCalls();
    void onUserSessionIsAboutToBeDestroyed(UserSession *userSession);

    QuorixServer *m_server;
    QList<Call> m_calls;
    QTimer *m_timer;
    UtcMillisClock m_clock;
};
