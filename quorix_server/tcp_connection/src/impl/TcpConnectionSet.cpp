/*
 * Linear probing over a power-of-two table of pointers, where null marks a free slot. Entries are
 * never removed, so a probe that reaches null proves the pointer absent, and that same slot then
 * takes it.
 */
#include "impl/TcpConnectionSet.h"

#include <cstdint>

namespace tcp_connection_impl {

namespace {

std::size_t capacityFor(qsizetype size)
{
    // At most half full: probes stay short.
    std::size_t capacity = 16;
    // A size of 8 keeps 16 slots, 9 needs 18 and gets 32. Doubling keeps the power of two that the
    // mask relies on.
    while (capacity < std::size_t(size) * 2) {
        capacity *= 2;
    }
    return capacity;
}

} // namespace

TcpConnectionSet::TcpConnectionSet(qsizetype expectedSize)
    : m_slots(capacityFor(expectedSize), nullptr)
    , m_mask(m_slots.size() - 1)
{ }

bool TcpConnectionSet::insert(const TcpConnection *connection)
{
    for (std::size_t slot = slotOf(connection);; slot = (slot + 1) & m_mask) {
        if (m_slots[slot] == connection) {
            return false;
        }
        if (!m_slots[slot]) {
            m_slots[slot] = connection;
            // In a table of 16 the ninth entry makes 18 > 16 and doubles it. Slots therefore stay
            // free, without which the probe for a new pointer would never end.
            if (++m_size * 2 > qsizetype(m_slots.size())) {
                grow();
            }
            return true;
        }
    }
}

void TcpConnectionSet::grow()
{
    std::vector<const TcpConnection *> old(m_slots.size() * 2, nullptr);
    old.swap(m_slots);
    // Set before rehashing, since slotOf() and the probe below both use the new mask.
    m_mask = m_slots.size() - 1;
    for (const TcpConnection *connection : old) {
        if (!connection) {
            continue;
        }
        std::size_t slot = slotOf(connection);
        while (m_slots[slot]) {
            slot = (slot + 1) & m_mask;
        }
        m_slots[slot] = connection;
    }
}

std::size_t TcpConnectionSet::slotOf(const TcpConnection *connection) const
{
    // Heap addresses differ in their middle bits; the multiplication spreads
    // them over the top, which the shift keeps.
    const std::uint64_t mixed
        = std::uint64_t(reinterpret_cast<std::uintptr_t>(connection)) * 0x9E3779B97F4A7C15ull;
    return std::size_t(mixed >> 32) & m_mask;
}

} // namespace tcp_connection_impl
