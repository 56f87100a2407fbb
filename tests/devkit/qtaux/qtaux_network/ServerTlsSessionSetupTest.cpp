/*
 * Creates OpenSSL sessions from one context before, during and after ServerTlsSessionSetup::start
 * and compares their ticket count and chain mode. One of those made during the call comes from a
 * second thread, which shows that the settings follow the calling thread and not the shared
 * context.
 */
#include <gtest/gtest.h>

#include <openssl/ssl.h>

#include <memory>
#include <thread>

#include "impl/ServerTlsSessionSetup.h"

using qtaux_network_impl::ServerTlsSessionSetup;

namespace {

using SslPtr = std::unique_ptr<SSL, decltype(&SSL_free)>;

struct SessionSettings
{
    size_t ticketCount = 0;
    // True when SSL_MODE_NO_AUTO_CHAIN is set: OpenSSL then sends the chain as configured and does
    // not complete it from the trust store.
    bool isChainAsConfigured = false;
};

SessionSettings settingsOf(SSL *session)
{
    return {SSL_get_num_tickets(session), (SSL_get_mode(session) & SSL_MODE_NO_AUTO_CHAIN) != 0};
}

} // namespace

// The settings must reach the session the library creates inside start, and
// no other: a client session, or one made after start returned or on another
// thread meanwhile, keeps what its context gives it.
TEST(ServerTlsSessionSetupTest, OnlySessionsCreatedInsideStartTakeTheServerSettings)
{
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_server_method()),
                                                              SSL_CTX_free);
    ASSERT_TRUE(context);
    const SessionSettings contextDefault
        = settingsOf(SslPtr(SSL_new(context.get()), SSL_free).get());
    // The default has to differ from both cases, one ticket and none. Otherwise a session that
    // start never touched could pass for one it had set.
    ASSERT_GT(contextDefault.ticketCount, size_t(1));
    ASSERT_FALSE(contextDefault.isChainAsConfigured);

    struct Case
    {
        const char *name;
        int ticketCount;
    };
    const Case cases[] = {
        {"one ticket", ServerTlsSessionSetup::kTicketsPerHandshake},
        {"no tickets", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SslPtr inside(nullptr, SSL_free);
        SslPtr otherThread(nullptr, SSL_free);
        ServerTlsSessionSetup::start(c.ticketCount, [&] {
            inside.reset(SSL_new(context.get()));
            // Joining inside the callback guarantees that the other thread creates its session
            // while start is still running, and that the pointer is written before it is read
            // below.
            std::thread([&] { otherThread.reset(SSL_new(context.get())); }).join();
        });
        SslPtr after(SSL_new(context.get()), SSL_free);
        // Also proves that start ran the callback before returning, since the first two pointers
        // begin as null.
        ASSERT_TRUE(inside && otherThread && after);

        const SessionSettings server = settingsOf(inside.get());
        EXPECT_EQ(server.ticketCount, size_t(c.ticketCount));
        EXPECT_TRUE(server.isChainAsConfigured);
        for (SSL *untouched : {otherThread.get(), after.get()}) {
            const SessionSettings settings = settingsOf(untouched);
            EXPECT_EQ(settings.ticketCount, contextDefault.ticketCount);
            EXPECT_FALSE(settings.isChainAsConfigured);
        }
    }
}
