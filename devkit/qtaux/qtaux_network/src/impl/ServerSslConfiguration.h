#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

namespace qtaux_network_impl {

// The TLS configuration every accepted socket of one listener gets, built
// once. Qt makes a new TLS context per socket from its configuration, so
// whatever the configuration carries is paid again on every handshake.
class ServerSslConfiguration
{
public:
    // Key exchange groups, most wanted first. Any client's key share for a
    // listed group is taken as it comes, so no handshake needs a retry; the
    // first two are also by far the cheapest to compute.
    static const char kGroups[];

    // The process default with the certificate and key, no peer
    // verification and no CA certificates of its own: a server that never
    // verifies its peers needs no trust store, and copying the process
    // default's (every system CA) into each socket's context was most of
    // the cost of setting one up. What the server sends stays the same:
    // the issuers that the trust store would have added to the chain are
    // given as the chain instead. The key is one whose native object all
    // the sockets' contexts share (SharedPrivateKey).
    static QSslConfiguration create(const QSslCertificate &certificate, const QSslKey &privateKey);

    // The certificate followed by its issuers among the CA certificates, as
    // far as they reach, up to a self-issued one; the chain a TLS server
    // builds from a trust store of those CA certificates.
    static QList<QSslCertificate> issuerChain(const QSslCertificate &certificate,
                                              const QList<QSslCertificate> &caCertificates);

    // Whether the TLS library takes the group list; a list it refused would
    // make every handshake fail.
    static bool isGroupListUsable(const QByteArray &groups);
};

} // namespace qtaux_network_impl
