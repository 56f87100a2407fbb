#pragma once

#include <functional>

namespace qtaux_network_impl {

// How many TLS 1.3 session tickets a server socket sends after a full
// handshake. The library sends two by default (for clients that open
// connections in parallel); each is made anew for every handshake: the
// session encoded, copied, encrypted and authenticated. One ticket per
// connection still lets a client resume its next connection, without the
// second one's cost on every login. Qt has no setting for it, and the
// backend options it offers are applied as for a client, so the count is
// set on each server session as the library creates it.
class ServerSessionTickets
{
public:
    static constexpr int kTicketsPerHandshake = 1;

    // Runs startEncryption, which must create the socket's TLS session on
    // this thread (QSslSocket::startServerEncryption does): that session
    // then sends ticketCount tickets.
    static void startWithTicketCount(int ticketCount, const std::function<void()> &startEncryption);
};

} // namespace qtaux_network_impl
