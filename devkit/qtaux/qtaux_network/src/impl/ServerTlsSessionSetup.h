#pragma once

#include <functional>

namespace qtaux_network_impl {

// What a server socket's TLS session does differently from the library's
// defaults, set on each session as the library creates it: Qt has no setting
// for either, and the backend options it offers are applied as for a client.
//
// - One TLS 1.3 session ticket per full handshake instead of two (the
//   library's default, for clients that open connections in parallel). Each
//   is made anew for every handshake: the session encoded, copied, encrypted
//   and authenticated. One still lets a client resume its next connection.
// - The certificate chain goes out as configured. Without that the library
//   builds it again on every handshake by verifying the certificate against
//   the context's trust store, which for a server that trusts nobody finds
//   nothing to add: the configuration already holds the certificate with the
//   issuers a trust store would have added (ServerSslConfiguration).
class ServerTlsSessionSetup
{
public:
    static constexpr int kTicketsPerHandshake = 1;

    // Runs startEncryption, which must create the socket's TLS session on
    // this thread (QSslSocket::startServerEncryption does): that session
    // then sends ticketCount tickets and the chain as configured.
    static void start(int ticketCount, const std::function<void()> &startEncryption);
};

} // namespace qtaux_network_impl
