#pragma once

#include <QSet>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <mutex>

namespace tcp_connection_impl {

// Bytes of one kind that the connections of the process hold together:
// unfinished incoming frames, or output waiting to be written. Each limit of
// one connection multiplies with the number of connections; this one does
// not. Every connection keeps its count in a share; once the sum passes the
// limit, the share that holds most is told to give its bytes up, then the
// next largest, until what the others hold fits. A connection holding
// little is never the one told, so a client that reads and writes at an
// ordinary pace is never held up by this.
//
// Shares change without a lock, on their own threads: only a sum over the
// limit takes one, to choose.
class ConnectionByteBudget
{
public:
    class Share
    {
    public:
        // overBudget runs on whichever thread found the sum too high, under
        // the budget's lock: it may only post work to the share's owner.
        Share(ConnectionByteBudget *budget, std::function<void()> overBudget);
        ~Share();
        Share(const Share &) = delete;
        Share &operator=(const Share &) = delete;

        // From the share's own thread only. Counted in whole steps of the
        // budget's granularity, rounded down.
        void set(qint64 bytes)
        {
            const qint64 counted = bytes & m_budget->m_stepMask;
            if (counted != m_ownBytes && isBookkeepingEnabled()) {
                update(counted);
            }
        }
        qint64 bytes() const { return m_bytes.load(std::memory_order_relaxed); }
        // Told to let go: the owner gives its bytes up at its next chance,
        // without waiting for the call posted to it.
        bool isTold() const { return m_isTold.load(std::memory_order_relaxed); }

    private:
        friend class ConnectionByteBudget;
        void update(qint64 bytes);

        ConnectionByteBudget *m_budget;
        std::function<void()> m_overBudget;
        // What the owner last set; read by its thread alone.
        qint64 m_ownBytes = 0;
        std::atomic<qint64> m_bytes {0};
        // Set under the budget's lock.
        std::atomic<bool> m_isTold {false};
    };

    // Shares count in steps of granularity bytes (a power of two): the
    // small amounts every connection holds for a moment as it serves a frame
    // then cost no shared write at all, while what many connections hold for
    // long is still counted to within a step each.
    explicit ConnectionByteBudget(qint64 limit, qint64 granularity = 1);

    qint64 limit() const { return m_limit; }
    qint64 totalBytes() const { return m_total.load(std::memory_order_relaxed); }

    // Bytes of frames the connections have begun to receive: 256 MiB, or a
    // quarter of physical memory if less; both process-wide budgets count
    // in steps of 64 KiB.
    static ConnectionByteBudget &unfinishedFrames();
    // Output queued for the connections, their sockets' buffers included:
    // 512 MiB, or a quarter of physical memory if less.
    static ConnectionByteBudget &pendingOutput();
    // The figure, or a quarter of physical memory if less.
    static qint64 limitWithinMemory(qint64 bytes);

    // Off, shares ignore what they are set to and keep their last count, and
    // connections stop watching their sockets' writes at their next change:
    // only for measuring what the bookkeeping costs.
    static void setBookkeepingEnabled(bool isEnabled);
    static bool isBookkeepingEnabled()
    {
        return s_isBookkeepingEnabled.load(std::memory_order_relaxed);
    }

private:
    void add(Share *share);
    void remove(Share *share);
    // A told share that lets go may leave the others still over the limit,
    // with nothing growing any more to find out.
    void change(qint64 delta, bool isTold);
    // Under the lock.
    void tellLargest();

    const qint64 m_limit;
    const qint64 m_stepMask;
    std::atomic<qint64> m_total {0};
    std::mutex m_mutex;
    QSet<Share *> m_shares;

    static std::atomic<bool> s_isBookkeepingEnabled;
};

} // namespace tcp_connection_impl
