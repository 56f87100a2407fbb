// The native RSA and EC objects that Qt hands to its TLS contexts, and the
// methods they sign with, exist only in OpenSSL's deprecated interface.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "impl/SharedPrivateKey.h"

#include <QDebug>

#include <openssl/decoder.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <memory>

#include "OpenSslUtil.h"
#include "impl/OpenSslCertificateAndKey.h"

namespace qtaux_network_impl {

namespace {

using EvpPkeyPtr = OpenSslPtr<EVP_PKEY, EVP_PKEY_free>;

// Copies of OpenSSL's own software methods: the same code, but not the
// process default, so that a key using one is signed with as it is. Made
// once and never freed, since any key made here may use it until the
// process ends.
const RSA_METHOD *rsaMethod()
{
    static RSA_METHOD *const method = RSA_meth_dup(RSA_PKCS1_OpenSSL());
    return method;
}

const EC_KEY_METHOD *ecMethod()
{
    static EC_KEY_METHOD *const method = EC_KEY_METHOD_new(EC_KEY_OpenSSL());
    return method;
}

const char *keyTypeName(QSsl::KeyAlgorithm algorithm)
{
    switch (algorithm) {
    case QSsl::Rsa:
        return "RSA";
    case QSsl::Ec:
        return "EC";
    default:
        return nullptr;
    }
}

EvpPkeyPtr decode(const QByteArray &der, const char *keyType)
{
    EVP_PKEY *key = nullptr;
    OpenSslPtr<OSSL_DECODER_CTX, OSSL_DECODER_CTX_free> decoder(OSSL_DECODER_CTX_new_for_pkey(
        &key, "DER", nullptr, keyType, OSSL_KEYMGMT_SELECT_KEYPAIR, nullptr, nullptr));
    const auto *data = reinterpret_cast<const unsigned char *>(der.constData());
    size_t length = size_t(der.size());
    if (!decoder || OSSL_DECODER_from_data(decoder.get(), &data, &length) != 1) {
        EVP_PKEY_free(key);
        return nullptr;
    }
    return EvpPkeyPtr(key);
}

// A key holding a native object of its own, with the method set, in the
// form Qt takes a native handle in.
EvpPkeyPtr withOwnMethod(EVP_PKEY *decoded, QSsl::KeyAlgorithm algorithm)
{
    EvpPkeyPtr key(EVP_PKEY_new());
    if (!key) {
        return nullptr;
    }
    if (algorithm == QSsl::Rsa) {
        RSA *rsa = EVP_PKEY_get1_RSA(decoded);
        if (!rsa || !rsaMethod() || RSA_set_method(rsa, rsaMethod()) != 1
            || EVP_PKEY_assign_RSA(key.get(), rsa) != 1) {
            RSA_free(rsa);
            return nullptr;
        }
    } else {
        EC_KEY *ec = EVP_PKEY_get1_EC_KEY(decoded);
        if (!ec || !ecMethod() || EC_KEY_set_method(ec, ecMethod()) != 1
            || EVP_PKEY_assign_EC_KEY(key.get(), ec) != 1) {
            EC_KEY_free(ec);
            return nullptr;
        }
    }
    return key;
}

} // namespace

QSslKey SharedPrivateKey::create(const QSslKey &key)
{
    const char *keyType = keyTypeName(key.algorithm());
    if (key.isNull() || key.type() != QSsl::PrivateKey || !keyType) {
        return key;
    }
    loadOpenSslDefaultAlgorithms();
    const QByteArray der = key.toDer();
    const EvpPkeyPtr decoded = decode(der, keyType);
    EvpPkeyPtr native = decoded ? withOwnMethod(decoded.get(), key.algorithm()) : nullptr;
    QSslKey shared;
    if (native) {
        // Qt takes the key over and keeps the native object inside it.
        shared = QSslKey(Qt::HANDLE(native.release()), QSsl::PrivateKey);
    }
    // Only a key that is the same key in the same form replaces the given
    // one.
    if (shared.isNull() || shared.algorithm() != key.algorithm() || shared.toDer() != der
        || !isShared(shared)) {
        qWarning().noquote() << "The private key cannot be shared by the TLS contexts; each"
                                " of them derives its values anew."
                             << OpenSslCertificateAndKey::openSslErrorTexts().join(
                                    QLatin1String("; "));
        return key;
    }
    return shared;
}

bool SharedPrivateKey::isShared(const QSslKey &key)
{
    if (key.isNull()) {
        return false;
    }
    if (key.algorithm() == QSsl::Rsa) {
        const auto *rsa = static_cast<const RSA *>(key.handle());
        return rsa && rsaMethod() && RSA_get_method(rsa) == rsaMethod();
    }
    if (key.algorithm() == QSsl::Ec) {
        const auto *ec = static_cast<const EC_KEY *>(key.handle());
        return ec && ecMethod() && EC_KEY_get_method(ec) == ecMethod();
    }
    return false;
}

} // namespace qtaux_network_impl
