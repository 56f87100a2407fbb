#pragma once

#include <QHash>
#include <QHostAddress>

namespace udp_datagram_processor_impl {

// Thins out the log line for datagrams that name no known session: anyone
// can send those, so each source address gets one line a minute that counts
// what came meanwhile.
class UnknownSenderLog
{
public:
    static constexpr qint64 kIntervalMillis = 60000;
    // Beyond this many addresses in one interval the rest share one count.
    static constexpr int kMaxAddresses = 4096;

    // Logs when the address is due; nowMillis is a steady clock.
    void noteDatagram(const QHostAddress &address, qint64 nowMillis);

private:
    struct Entry
    {
        qint64 loggedAtMillis = 0;
        qint64 unloggedCount = 0;
    };

    void note(const QHostAddress &address, qint64 nowMillis);
    static void log(const QHostAddress &address, qint64 count);
    // Reports and forgets the addresses whose interval has passed.
    void sweep(qint64 nowMillis);

    QHash<QHostAddress, Entry> m_entries;
    qint64 m_sweptAtMillis = 0;
};

} // namespace udp_datagram_processor_impl
