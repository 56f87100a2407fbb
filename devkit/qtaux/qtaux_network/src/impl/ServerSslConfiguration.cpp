#include "impl/ServerSslConfiguration.h"

#include <QDateTime>
#include <QDebug>
#include <QSslSocket>

#include <algorithm>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "impl/SharedPrivateKey.h"

namespace qtaux_network_impl {

namespace {

// Far beyond any real chain; only guards against a loop of cross-signed
// certificates.
constexpr int kMaxIssuers = 16;

bool isIssuedBy(const QSslCertificate &subject, const QSslCertificate &issuer)
{
    auto *subjectX509 = static_cast<X509 *>(subject.handle());
    auto *issuerX509 = static_cast<X509 *>(issuer.handle());
    return subjectX509 && issuerX509 && X509_check_issued(issuerX509, subjectX509) == X509_V_OK;
}

} // namespace

// The order of OpenSSL's built-in elliptic-curve groups.
const char ServerSslConfiguration::kGroups[] = "X25519:P-256:X448:P-521:P-384";

QSslConfiguration ServerSslConfiguration::create(const QSslCertificate &certificate,
                                                 const QSslKey &privateKey)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Only CA certificates still valid are ever put into a trust store.
    QList<QSslCertificate> validCaCertificates;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QSslCertificate &caCertificate : configuration.caCertificates()) {
        if (caCertificate.expiryDate() >= now) {
            validCaCertificates.append(caCertificate);
        }
    }
    configuration.setLocalCertificateChain(issuerChain(certificate, validCaCertificates));
    configuration.setPrivateKey(SharedPrivateKey::create(privateKey));
    // Qt's default for a server socket asks the client for a certificate:
    // browsers on the web port would offer one to the user, and every
    // client chain sent would be parsed. Nothing here uses one.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    configuration.setCaCertificates({});
    const QByteArray groups(kGroups);
    if (isGroupListUsable(groups)) {
        configuration.setBackendConfigurationOption("Groups", groups);
    } else {
        qWarning() << "The TLS library refuses the key exchange groups" << groups
                   << "; the process default stays.";
    }
    return configuration;
}

QList<QSslCertificate>
ServerSslConfiguration::issuerChain(const QSslCertificate &certificate,
                                    const QList<QSslCertificate> &caCertificates)
{
    QList<QSslCertificate> chain {certificate};
    QSslCertificate current = certificate;
    for (int depth = 0; depth < kMaxIssuers && !isIssuedBy(current, current); ++depth) {
        const auto issuer
            = std::find_if(caCertificates.cbegin(), caCertificates.cend(),
                           [&](const QSslCertificate &ca) { return isIssuedBy(current, ca); });
        if (issuer == caCertificates.cend() || chain.contains(*issuer)) {
            break;
        }
        chain.append(*issuer);
        current = *issuer;
    }
    return chain;
}

bool ServerSslConfiguration::isGroupListUsable(const QByteArray &groups)
{
    SSL_CTX *context = SSL_CTX_new(TLS_server_method());
    const bool isUsable = context && SSL_CTX_set1_groups_list(context, groups.constData()) == 1;
    SSL_CTX_free(context);
    // What a refusal queued must not reach the next reader of this thread's
    // error queue.
    ERR_clear_error();
    return isUsable;
}

} // namespace qtaux_network_impl
