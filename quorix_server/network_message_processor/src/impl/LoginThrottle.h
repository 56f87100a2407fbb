#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <list>

class TcpConnection;

namespace network_message_processor_impl {

// Slows password guessing per source address without locking the real user
// out: after a few failed logins from an address within a minute, each
// further failed answer to it comes later, the delay doubling up to a cap,
// while a correct password is answered at once and forgives the address.
// A connection has one login checked at a time (the next waits for the
// answer to the one before), and an address that is being slowed has its
// logins checked at a bounded rate, so that many connections pipelining
// guesses cannot have them checked faster. The answers are delayed, never
// the event loop.
class LoginThrottle : public QObject
{
    Q_OBJECT

public:
    static constexpr int kFreeFailures = 5;
    static constexpr qint64 kFailureWindowMillis = 60000;
    static constexpr qint64 kFirstDelayMillis = 1000;
    static constexpr qint64 kMaxDelayMillis = 30000;
    // While an address is slowed, its logins are checked this far apart.
    static constexpr qint64 kCheckIntervalMillis = 50;
    // Logins of one address checked at once, their outcome not known yet:
    // before the failures slow an address, a burst of guesses on many
    // connections must not all be checked in one go.
    static constexpr int kMaxConcurrentChecks = 8;
    // Least recently used addresses without a login under way go first.
    static constexpr qsizetype kMaxAddresses = 4096;

    explicit LoginThrottle(QObject *parent = nullptr);
    ~LoginThrottle() override;

    // The throttle of a server, made on first use as its child.
    static LoginThrottle *of(QObject *server);

    // Calls check, in context, once a login of the connection may be
    // checked; gives the key of the connection's address for answer. A
    // client waits for the answer to its login before it sends another:
    // past this many waiting on one connection, a login is not taken (the
    // key is empty) and the caller closes the connection, so that pipelined
    // guesses cannot pile up while their answers come late.
    static constexpr int kMaxWaitingPerConnection = 16;
    QString whenCheckable(TcpConnection *connection, QObject *context, std::function<void()> check);
    // After the check whenCheckable began: calls send, in context, at once
    // or, for a failure from a slowed address, late; then the connection's
    // next login may be checked.
    void answer(const QString &addressKey, TcpConnection *connection, bool isFailure,
                QObject *context, std::function<void()> send);

    // The delay of a failure from the address recorded now.
    qint64 recordFailure(const QString &addressKey, qint64 nowMillis);
    void recordSuccess(const QString &addressKey);
    bool isSlowed(const QString &addressKey, qint64 nowMillis) const;
    qsizetype addressCount() const { return qsizetype(m_order.size()); }

    // IPv4 addresses, mapped ones too, count one by one; IPv6 ones by their
    // /64 network, which one host may hold whole.
    static QString addressKey(const QHostAddress &address);

private:
    struct Pending
    {
        QPointer<TcpConnection> connection;
        QPointer<QObject> context;
        std::function<void()> check;
    };
    struct Address
    {
        QString key;
        // The latest failures within the window, oldest first; no more are
        // kept than reach the longest delay.
        QList<qint64> failureMillis;
        QList<Pending> pending;
        // Connections whose checked login is not answered yet.
        QList<QPointer<TcpConnection>> answering;
        // Of those, the ones whose outcome is not known yet.
        int checking = 0;
        qint64 nextCheckMillis = 0;
        QTimer *timer = nullptr;
    };

    qint64 nowMillis() const { return m_clock.elapsed(); }
    Address &touch(const QString &key);
    Address *find(const QString &key);
    const Address *find(const QString &key) const;
    void evictIdle();
    void pump(const QString &key);
    static void prune(Address *address, qint64 nowMillis);
    static bool isAnswering(const Address &address, const TcpConnection *connection);

    QElapsedTimer m_clock;
    QPointer<TcpConnection> m_lastRefused;
    // Most recently used first.
    std::list<Address> m_order;
    QHash<QString, std::list<Address>::iterator> m_byKey;
};

} // namespace network_message_processor_impl
