#pragma once

class TcpConnection;

namespace tcp_connection_impl {

// The connection as its socket thread knows it: a handle that the worker
// carries along with every message it hands up, and that only the main
// thread reads. The connection clears it when it goes, so that whatever is
// still on its way to it is dropped instead of reaching a connection made
// later at the same address.
struct ConnectionLink
{
    TcpConnection *connection = nullptr;
};

} // namespace tcp_connection_impl
