/*
 * Moves a TLS context between sockets through Qt's private calls, storing nothing here; the shared
 * pointer keeps it alive.
 */
#include "impl/SharedTlsContext.h"

#include <QSslSocket>

#include <QtNetwork/private/qsslsocket_p.h>

namespace qtaux_network_impl {

std::shared_ptr<QSslContext> SharedTlsContext::of(QSslSocket *socket)
{
    return socket ? QSslSocketPrivate::sslContext(socket) : nullptr;
}

void SharedTlsContext::give(QSslSocket *socket, std::shared_ptr<QSslContext> context)
{
    // With a null context, as from a socket not yet encrypting, the socket makes its own.
    if (socket && context) {
        QSslSocketPrivate::checkSettingSslContext(socket, std::move(context));
    }
}

} // namespace qtaux_network_impl
