#include "impl/ServerTlsSessionSetup.h"

#include <QDebug>

#include <openssl/crypto.h>
#include <openssl/ssl.h>

#include <mutex>

namespace qtaux_network_impl {

namespace {

// The ticket count for sessions created on this thread right now; -1 outside
// start, so every other TLS session of the process (clients included) keeps
// the library's own settings.
thread_local int t_ticketCount = -1;

// Called by the library for every new TLS session, once the session has
// taken its settings over from its context.
void onSessionCreated(void *parent, void *, CRYPTO_EX_DATA *, int, long, void *)
{
    if (t_ticketCount >= 0 && parent) {
        auto *session = static_cast<SSL *>(parent);
        SSL_set_num_tickets(session, size_t(t_ticketCount));
        SSL_set_mode(session, SSL_MODE_NO_AUTO_CHAIN);
    }
}

bool registerSessionCallback()
{
    static std::once_flag once;
    static bool isRegistered = false;
    std::call_once(once, [] {
        isRegistered = CRYPTO_get_ex_new_index(CRYPTO_EX_INDEX_SSL, 0, nullptr, onSessionCreated,
                                               nullptr, nullptr)
            >= 0;
        if (!isRegistered) {
            qWarning() << "Cannot watch TLS session creation; servers send the library's default "
                          "number of session tickets and build their chain on every handshake.";
        }
    });
    return isRegistered;
}

} // namespace

void ServerTlsSessionSetup::start(int ticketCount, const std::function<void()> &startEncryption)
{
    registerSessionCallback();
    const int previous = t_ticketCount;
    t_ticketCount = ticketCount;
    startEncryption();
    t_ticketCount = previous;
}

} // namespace qtaux_network_impl
