#pragma once

#include <QtGlobal>

#include <memory>

QT_BEGIN_NAMESPACE
class QSslContext;
class QSslSocket;
QT_END_NAMESPACE

namespace qtaux_network_impl {

// One TLS context for all server sockets of one configuration. Qt makes a
// context per socket by default: the library's context object with its
// certificate, key and cipher lists, a few KiB kept by every connection
// and a good part of every handshake's set-up, all alike. Qt has no public
// call to hand a context on, so this uses the two it keeps for that
// (private API of the installed Qt, from the same package version).
class SharedTlsContext
{
public:
    // The context a socket made when its encryption started; null before.
    static std::shared_ptr<QSslContext> of(QSslSocket *socket);
    // Call before starting the socket's encryption: it then uses this
    // context instead of making its own.
    static void give(QSslSocket *socket, std::shared_ptr<QSslContext> context);
};

} // namespace qtaux_network_impl
