#pragma once

#include <QtGlobal>

#include <vector>

class TcpConnection;

namespace tcp_connection_impl {

// The connections already taken during one pass over a list: open
// addressing in one block sized for the pass, so that a fan-out to a large
// room allocates once instead of once per connection.
class TcpConnectionSet
{
public:
    // Room for expectedSize connections without growing.
    explicit TcpConnectionSet(qsizetype expectedSize);

    // False when the connection was taken already; never null.
    bool insert(const TcpConnection *connection);

private:
    void grow();
    std::size_t slotOf(const TcpConnection *connection) const;

    std::vector<const TcpConnection *> m_slots;
    std::size_t m_mask = 0;
    qsizetype m_size = 0;
};

} // namespace tcp_connection_impl
