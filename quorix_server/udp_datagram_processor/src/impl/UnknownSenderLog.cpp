#include "impl/UnknownSenderLog.h"

#include <QDebug>

namespace udp_datagram_processor_impl {

void UnknownSenderLog::noteDatagram(const QHostAddress &address, qint64 nowMillis)
{
    note(address, nowMillis);
    // The address just seen is within its interval now, so the sweep never
    // gives it a second line.
    if (nowMillis - m_sweptAtMillis >= kIntervalMillis) {
        sweep(nowMillis);
    }
}

void UnknownSenderLog::note(const QHostAddress &address, qint64 nowMillis)
{
    // A flood from many addresses must not grow the table without end; the
    // null address stands for all that did not fit.
    const QHostAddress &key = m_entries.contains(address) || m_entries.size() < kMaxAddresses
        ? address
        : QHostAddress();
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        m_entries.insert(key, Entry {nowMillis, 0});
        log(key, 1);
        return;
    }
    if (nowMillis - it->loggedAtMillis >= kIntervalMillis) {
        log(key, it->unloggedCount + 1);
        it->loggedAtMillis = nowMillis;
        it->unloggedCount = 0;
        return;
    }
    ++it->unloggedCount;
}

void UnknownSenderLog::sweep(qint64 nowMillis)
{
    m_sweptAtMillis = nowMillis;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (nowMillis - it->loggedAtMillis < kIntervalMillis) {
            ++it;
            continue;
        }
        if (it->unloggedCount > 0) {
            log(it.key(), it->unloggedCount);
        }
        it = m_entries.erase(it);
    }
}

void UnknownSenderLog::log(const QHostAddress &address, qint64 count)
{
    qCritical().noquote() << "UdpConnection not found by userSessionIdHash; from"
                          << (address.isNull() ? QStringLiteral("other addresses")
                                               : address.toString())
                          << "datagrams:" << count;
}

} // namespace udp_datagram_processor_impl
