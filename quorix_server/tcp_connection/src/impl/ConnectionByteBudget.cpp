/*
 * Keeps a running total of the bytes its shares report and, once that passes the limit, tells the
 * largest shares through their callbacks. A share registers when constructed, reports its size
 * through update and takes its bytes out of the total when destroyed. Reports that stay within the
 * limit touch only atomics; the mutex guards the set of shares and the choice of whom to tell.
 */
#include "impl/ConnectionByteBudget.h"

#include <unistd.h>

namespace tcp_connection_impl {

namespace {

constexpr qint64 kProcessGranularity = 64 * 1024;

} // namespace

std::atomic<bool> ConnectionByteBudget::s_isBookkeepingEnabled {true};

ConnectionByteBudget::Share::Share(ConnectionByteBudget *budget, std::function<void()> overBudget)
    : m_budget(budget)
    , m_overBudget(std::move(overBudget))
{
    m_budget->add(this);
}

ConnectionByteBudget::Share::~Share()
{
    m_budget->remove(this);
}

// Takes the share's whole present size, not an increment: going from 100 to 160 adds 60 to the
// total.
void ConnectionByteBudget::Share::update(qint64 bytes)
{
    const qint64 delta = bytes - m_ownBytes;
    m_ownBytes = bytes;
    m_bytes.store(bytes, std::memory_order_relaxed);
    m_budget->change(delta, m_isTold.load(std::memory_order_relaxed));
}

ConnectionByteBudget::ConnectionByteBudget(qint64 limit, qint64 granularity)
    : m_limit(limit)
    , m_stepMask(~(granularity - 1))
{
    // Only for a power of two does the mask clear exactly the bits below one step: 65536 clears
    // the low 16.
    Q_ASSERT(granularity > 0 && (granularity & (granularity - 1)) == 0);
}

ConnectionByteBudget &ConnectionByteBudget::unfinishedFrames()
{
    static ConnectionByteBudget budget(limitWithinMemory(qint64(256) * 1024 * 1024),
                                       kProcessGranularity);
    return budget;
}

ConnectionByteBudget &ConnectionByteBudget::pendingOutput()
{
    static ConnectionByteBudget budget(limitWithinMemory(qint64(512) * 1024 * 1024),
                                       kProcessGranularity);
    return budget;
}

// Caps the limit at a quarter of physical memory: with 1 GiB, a wish for 512 MiB becomes 256 MiB.
// If sysconf fails, the wish stands.
qint64 ConnectionByteBudget::limitWithinMemory(qint64 bytes)
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) {
        return bytes;
    }
    return qMin(bytes, qint64(pages) * qint64(pageSize) / 4);
}

void ConnectionByteBudget::setBookkeepingEnabled(bool isEnabled)
{
    s_isBookkeepingEnabled.store(isEnabled, std::memory_order_relaxed);
}

void ConnectionByteBudget::add(Share *share)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_shares.insert(share);
}

void ConnectionByteBudget::remove(Share *share)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_shares.remove(share);
    const qint64 total
        = m_total.fetch_sub(share->m_ownBytes, std::memory_order_relaxed) - share->m_ownBytes;
    // The departed share's bytes had been counted as about to be freed. If that was not enough,
    // others must be told.
    if (share->m_isTold.load(std::memory_order_relaxed) && total > m_limit) {
        tellLargest();
    }
}

void ConnectionByteBudget::change(qint64 delta, bool isTold)
{
    const qint64 total = m_total.fetch_add(delta, std::memory_order_relaxed) + delta;
    // A shrinking share matters only if it was told: its report may show that what it let go does
    // not suffice.
    if ((delta > 0 || isTold) && total > m_limit) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        tellLargest();
    }
}

void ConnectionByteBudget::tellLargest()
{
    // Shares already told still hold their bytes until their owners let go;
    // they are not counted again.
    qint64 excess = m_total.load(std::memory_order_relaxed) - m_limit;
    for (const Share *share : std::as_const(m_shares)) {
        if (share->m_isTold.load(std::memory_order_relaxed)) {
            excess -= share->bytes();
        }
    }
    // With a limit of 100 and untold shares of 70, 50 and 30, the excess of 50 is covered by
    // telling the 70 alone.
    while (excess > 0) {
        Share *largest = nullptr;
        for (Share *share : std::as_const(m_shares)) {
            if (!share->m_isTold.load(std::memory_order_relaxed) && share->bytes() > 0
                && (!largest || share->bytes() > largest->bytes())) {
                largest = share;
            }
        }
        if (!largest) {
            return;
        }
        largest->m_isTold.store(true, std::memory_order_relaxed);
        excess -= largest->bytes();
        // Runs with m_mutex held, on the thread that reported, so the callback must not create or
        // destroy a share of this budget.
        largest->m_overBudget();
    }
}

} // namespace tcp_connection_impl
