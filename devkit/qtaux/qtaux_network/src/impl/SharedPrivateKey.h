#pragma once

#include <QSslKey>

namespace qtaux_network_impl {

// A private key whose one native key object every TLS context made from it
// signs with.
//
// Qt makes a new TLS context for each socket, and wraps the key's native RSA
// or EC object into a new OpenSSL key there. OpenSSL then copies that into a
// new key of its default provider before the first signature, which has to
// derive its Montgomery and blinding values again: with a 4096-bit RSA key
// about a millisecond on every handshake. Qt hands a native handle of a
// known key type back as that same kind of RSA or EC object, so the copy
// cannot be avoided by handing Qt a provider key. What keeps OpenSSL from
// copying is a native object that does not use the process-wide default
// method: it then signs through that object itself, and the values derived
// on the first signature stay in it for every later socket.
class SharedPrivateKey
{
public:
    // An equal key whose native object keeps what it derives across TLS
    // contexts. An RSA or EC private key the conversion refuses comes back
    // unchanged, with a warning; any other key comes back unchanged.
    static QSslKey create(const QSslKey &key);

    // Whether the key's native object is one that create made.
    static bool isShared(const QSslKey &key);
};

} // namespace qtaux_network_impl
