/*
 * Queues logins per address key and decides when each may be checked and when its answer may
 * leave. A login enters through whenCheckable, waits in its address's pending list until pump
 * starts its check, and comes back through answer, which records the outcome and sends at once or
 * after a delay. Each answer pumps the queue again, so a login held back earlier gets its turn.
 * The list holds the entries in order of use, and the hash finds them by key.
 */
#include "impl/LoginThrottle.h"

#include <QDebug>

#include "TcpConnection.h"

namespace network_message_processor_impl {

namespace {

// Failures past the free ones that reach the longest delay: 1, 2, 4, 8, 16
// and then 30 seconds.
constexpr int kKeptFailures = LoginThrottle::kFreeFailures + 6;

} // namespace

LoginThrottle::LoginThrottle(QObject *parent)
    : QObject(parent)
{
    // Failure times and check times are all milliseconds on this one clock, so they can be
    // compared directly.
    m_clock.start();
}

LoginThrottle::~LoginThrottle() = default;

// Searches direct children alone, so a throttle deeper in the object tree is not picked up. A new
// one is owned by the server and shared by later calls.
LoginThrottle *LoginThrottle::of(QObject *server)
{
    auto *throttle = server->findChild<LoginThrottle *>(QString(), Qt::FindDirectChildrenOnly);
    return throttle ? throttle : new LoginThrottle(server);
}

QString LoginThrottle::addressKey(const QHostAddress &address)
{
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    if (isIPv4) {
        return QHostAddress(ipv4).toString();
    }
    if (address.protocol() != QAbstractSocket::IPv6Protocol) {
        return address.toString();
    }
    Q_IPV6ADDR bytes = address.toIPv6Address();
    // Clears the lower 64 bits, so that hosts differing only there share one key and one failure
    // count.
    for (int i = 8; i < 16; ++i) {
        bytes[i] = 0;
    }
    return QHostAddress(bytes).toString() + QLatin1String("/64");
}

QString LoginThrottle::whenCheckable(TcpConnection *connection, QObject *context,
                                     std::function<void()> check)
{
    const QString key = addressKey(connection->peerAddress());
    Address &address = touch(key);
    int waiting = 0;
    // Logins already being checked or answered have left pending and do not count: with 16 still
    // waiting, the next one is refused.
    for (const Pending &pending : address.pending) {
        waiting += pending.connection == connection ? 1 : 0;
    }
    if (waiting >= kMaxWaitingPerConnection) {
        // Once for the connection: it is closed, so that no request on it
        // is left without an answer.
        if (m_lastRefused != connection) {
            m_lastRefused = connection;
            qWarning().noquote() << "Too many logins wait on one connection from" << key
                                 << "- the connection is closed.";
        }
        return QString();
    }
    address.pending.append({connection, context, std::move(check)});
    // Even if pump starts this login now, its check is queued on the event loop, so the caller has
    // stored the returned key before the check runs.
    pump(key);
    return key;
}

void LoginThrottle::answer(const QString &addressKey, TcpConnection *connection, bool isFailure,
                           QObject *context, std::function<void()> send)
{
    Address &address = touch(addressKey);
    address.checking = qMax(0, address.checking - 1);
    // The comma expression records the success and yields a delay of 0.
    const qint64 delay = isFailure ? recordFailure(addressKey, nowMillis())
                                   : (recordSuccess(addressKey), qint64(0));
    const QPointer<QObject> guardedContext(context);
    const QPointer<TcpConnection> guardedConnection(connection);
    // Looks the entry up again by key, since it may have changed or gone by the time this runs.
    // The connection is released after send, so its next login cannot overtake this answer, and it
    // is released even if the context has gone.
    auto finish = [this, addressKey, guardedContext, guardedConnection, send = std::move(send)] {
        if (guardedContext) {
            send();
        }
        if (Address *address = find(addressKey)) {
            address->answering.removeAll(guardedConnection);
            address->answering.removeAll(QPointer<TcpConnection>());
            pump(addressKey);
        }
    };
    if (delay == 0) {
        finish();
        return;
    }
    // Other connections of the address go on meanwhile, this one waits.
    pump(addressKey);
    // The timer's context is the throttle, not the login handler, so the release still happens if
    // the handler is destroyed during the delay.
    QTimer::singleShot(delay, this, std::move(finish));
}

qint64 LoginThrottle::recordFailure(const QString &addressKey, qint64 nowMillis)
{
    Address &address = touch(addressKey);
    prune(&address, nowMillis);
    address.failureMillis.append(nowMillis);
    while (address.failureMillis.size() > kKeptFailures) {
        address.failureMillis.removeFirst();
    }
    const qsizetype beyondFree = address.failureMillis.size() - kFreeFailures;
    if (beyondFree <= 0) {
        return 0;
    }
    // The fifth failure gives 0, the sixth 1000 << 0 = 1000 ms, the tenth 16000 ms; the eleventh
    // gives 32000, capped to 30000. As at most 11 failures are kept, the shift never exceeds 5.
    return qMin(kMaxDelayMillis, kFirstDelayMillis << (beyondFree - 1));
}

void LoginThrottle::recordSuccess(const QString &addressKey)
{
    touch(addressKey).failureMillis.clear();
}

bool LoginThrottle::isSlowed(const QString &addressKey, qint64 nowMillis) const
{
    const Address *address = find(addressKey);
    if (!address) {
        return false;
    }
    qsizetype recent = 0;
    for (const qint64 at : address->failureMillis) {
        recent += at > nowMillis - kFailureWindowMillis ? 1 : 0;
    }
    // True from the fifth recent failure on, one before answers are delayed: checks are spaced out
    // first. A failure exactly 60000 ms old no longer counts, as in prune.
    return recent >= kFreeFailures;
}

LoginThrottle::Address &LoginThrottle::touch(const QString &key)
{
    const auto found = m_byKey.constFind(key);
    if (found != m_byKey.cend()) {
        // Splicing moves the node without invalidating iterators, so the one stored in m_byKey
        // stays valid.
        m_order.splice(m_order.begin(), m_order, found.value());
        return m_order.front();
    }
    if (qsizetype(m_order.size()) >= kMaxAddresses) {
        evictIdle();
    }
    m_order.emplace_front();
    m_order.front().key = key;
    m_byKey.insert(key, m_order.begin());
    return m_order.front();
}

LoginThrottle::Address *LoginThrottle::find(const QString &key)
{
    const auto found = m_byKey.constFind(key);
    return found == m_byKey.cend() ? nullptr : &*found.value();
}

const LoginThrottle::Address *LoginThrottle::find(const QString &key) const
{
    const auto found = m_byKey.constFind(key);
    return found == m_byKey.cend() ? nullptr : &*found.value();
}

// An address with a login under way stays: its entry holds the work. Those
// are bounded by the connections, so the table is bounded too.
void LoginThrottle::evictIdle()
{
    // Walks from the least recently used end and removes at most one entry. If none is idle, the
    // table grows past kMaxAddresses.
    for (auto it = m_order.end(); it != m_order.begin();) {
        --it;
        it->answering.removeAll(QPointer<TcpConnection>());
        if (it->pending.isEmpty() && it->answering.isEmpty() && it->checking == 0) {
            delete it->timer;
            // Must come before the erase, which destroys the key being read here.
            m_byKey.remove(it->key);
            m_order.erase(it);
            return;
        }
    }
}

void LoginThrottle::pump(const QString &key)
{
    Address *address = find(key);
    if (!address) {
        return;
    }
    address->answering.removeAll(QPointer<TcpConnection>());
    for (qsizetype i = 0; i < address->pending.size();) {
        const Pending &pending = address->pending.at(i);
        if (!pending.context) {
            address->pending.removeAt(i);
            continue;
        }
        // Skips this login but keeps its place, so that other connections of the address can go
        // ahead.
        if (isAnswering(*address, pending.connection)) {
            ++i;
            continue;
        }
        // The next call of answer lowers the count and pumps again.
        if (address->checking >= kMaxConcurrentChecks) {
            return;
        }
        const qint64 now = nowMillis();
        const bool slowed = isSlowed(key, now);
        if (slowed && now < address->nextCheckMillis) {
            if (!address->timer) {
                address->timer = new QTimer(this);
                address->timer->setSingleShot(true);
                connect(address->timer, &QTimer::timeout, this, [this, key] { pump(key); });
            }
            if (!address->timer->isActive()) {
                // If a slowed address had a check start at 1000, the next is due at 1050; a pump
                // at 1020 sets the timer to 30 ms.
                address->timer->start(int(address->nextCheckMillis - now));
            }
            return;
        }
        if (slowed) {
            address->nextCheckMillis = now + kCheckIntervalMillis;
        }
        address->answering.append(pending.connection);
        ++address->checking;
        QTimer::singleShot(0, pending.context.data(), pending.check);
        // Comes last because pending refers to this element. The index stays, as the next login
        // moves into its place.
        address->pending.removeAt(i);
    }
}

void LoginThrottle::prune(Address *address, qint64 nowMillis)
{
    // Failures are stored oldest first, so the loop can stop at the first one still inside the
    // window.
    while (!address->failureMillis.isEmpty()
           && address->failureMillis.first() <= nowMillis - kFailureWindowMillis) {
        address->failureMillis.removeFirst();
    }
}

bool LoginThrottle::isAnswering(const Address &address, const TcpConnection *connection)
{
    for (const QPointer<TcpConnection> &answering : address.answering) {
        if (answering && answering.data() == connection) {
            return true;
        }
    }
    return false;
}

} // namespace network_message_processor_impl
