#include "impl/OpenSslCertificateAndKey.h"

#include "OpenSslUtil.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstring>
#include <memory>

namespace qtaux_network_impl {

namespace {

using BioPtr = OpenSslPtr<BIO, BIO_free>;

constexpr long kValiditySeconds = 94'608'000; // 1,095 days
constexpr int kSerialBits = 128;

BioPtr memoryBio(const QByteArray &data)
{
    return BioPtr(BIO_new_mem_buf(data.constData(), int(data.size())));
}

// Hands OpenSSL the pass phrase as bytes, never through a terminal prompt. A
// pass phrase that does not fit is refused rather than cut short.
int passPhraseCallback(char *buffer, int size, int rwflag, void *userData)
{
    const auto *passPhrase = static_cast<const QByteArray *>(userData);
    if (!passPhrase || passPhrase->isEmpty() || passPhrase->size() > size)
        return -1;
    std::memcpy(buffer, passPhrase->constData(), size_t(passPhrase->size()));
    return int(passPhrase->size());
}

QByteArray bioContents(BIO *bio)
{
    char *data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    return QByteArray(data, length > 0 ? length : 0);
}

QSsl::KeyAlgorithm qtKeyAlgorithm(const EVP_PKEY *key)
{
    switch (EVP_PKEY_get_base_id(key)) {
    case EVP_PKEY_RSA:
        return QSsl::Rsa;
    case EVP_PKEY_DSA:
        return QSsl::Dsa;
    case EVP_PKEY_EC:
        return QSsl::Ec;
    case EVP_PKEY_DH:
        return QSsl::Dh;
    default:
        return QSsl::Opaque;
    }
}

// A random positive serial of exactly 128 bits, so that certificates made by
// this process never share an issuer and serial number.
bool setRandomSerialNumber(X509 *certificate)
{
    OpenSslPtr<BIGNUM, BN_free> serial(BN_new());
    if (!serial || BN_rand(serial.get(), kSerialBits, BN_RAND_TOP_ONE, BN_RAND_BOTTOM_ANY) != 1)
        return false;
    ASN1_INTEGER *serialNumber = X509_get_serialNumber(certificate);
    return BN_to_ASN1_INTEGER(serial.get(), serialNumber) != nullptr;
}

} // namespace

OpenSslCertificateAndKey::OpenSslCertificateAndKey()
    : m_certificate(nullptr)
    , m_privateKey(nullptr)
{ }

OpenSslCertificateAndKey::~OpenSslCertificateAndKey()
{
    X509_free(m_certificate);
    EVP_PKEY_free(m_privateKey);
}

bool OpenSslCertificateAndKey::readFromPem(const QByteArray &certificatePem,
                                           const QByteArray &privateKeyPem,
                                           const QByteArray &passPhrase)
{
    if (m_certificate || m_privateKey)
        return false;

    BioPtr certificateBio = memoryBio(certificatePem);
    if (!certificateBio)
        return false;
    m_certificate = PEM_read_bio_X509(certificateBio.get(), nullptr, nullptr, nullptr);
    if (!m_certificate)
        return false;

    BioPtr keyBio = memoryBio(privateKeyPem);
    if (!keyBio)
        return false;
    // Our own callback always: without one OpenSSL would ask on the terminal
    // for the pass phrase of an encrypted key, and a pass phrase handed over
    // as a C string would end at its first NUL byte.
    m_privateKey = PEM_read_bio_PrivateKey(keyBio.get(), nullptr, passPhraseCallback,
                                           const_cast<QByteArray *>(&passPhrase));
    if (!m_privateKey)
        return false;

    // A key of another pair would only fail later, in every TLS handshake.
    return X509_check_private_key(m_certificate, m_privateKey) == 1;
}

bool OpenSslCertificateAndKey::generate(QSsl::KeyAlgorithm algorithm)
{
    if (m_certificate || m_privateKey)
        return false;

    if (algorithm == QSsl::Rsa)
        m_privateKey = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t(4096));
    else if (algorithm == QSsl::Ec)
        m_privateKey = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "secp384r1");
    else
        return false;
    if (!m_privateKey)
        return false;

    m_certificate = X509_new();
    if (!m_certificate)
        return false;
    if (!setRandomSerialNumber(m_certificate))
        return false;
    if (!X509_gmtime_adj(X509_getm_notBefore(m_certificate), 0)
        || !X509_gmtime_adj(X509_getm_notAfter(m_certificate), kValiditySeconds))
        return false;
    if (X509_set_pubkey(m_certificate, m_privateKey) != 1)
        return false;
    if (X509_set_issuer_name(m_certificate, X509_get_subject_name(m_certificate)) != 1)
        return false;
    // X509_sign returns the signature size, 0 on failure: an unsigned
    // certificate must not be handed out.
    return X509_sign(m_certificate, m_privateKey, EVP_sha384()) > 0;
}

bool OpenSslCertificateAndKey::toSslCertificate(QSslCertificate *certificate,
                                                QSslKey *privateKey) const
{
    if (!m_certificate || !m_privateKey)
        return false;

    BioPtr certificateBio(BIO_new(BIO_s_mem()));
    if (!certificateBio || PEM_write_bio_X509(certificateBio.get(), m_certificate) != 1)
        return false;
    // The key's PEM text is in the clear here; the secure-memory BIO wipes
    // it when freed.
    BioPtr keyBio(BIO_new(BIO_s_secmem()));
    if (!keyBio
        || PEM_write_bio_PrivateKey(keyBio.get(), m_privateKey, nullptr, nullptr, 0, nullptr,
                                    nullptr)
            != 1)
        return false;

    QByteArray keyPem = bioContents(keyBio.get());
    const QSslCertificate qtCertificate(bioContents(certificateBio.get()), QSsl::Pem);
    const QSslKey qtKey(keyPem, qtKeyAlgorithm(m_privateKey), QSsl::Pem, QSsl::PrivateKey);
    keyPem.fill('\0');
    if (qtCertificate.isNull() || qtKey.isNull())
        return false;
    *certificate = qtCertificate;
    *privateKey = qtKey;
    return true;
}

QStringList OpenSslCertificateAndKey::openSslErrorTexts()
{
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio) {
        ERR_clear_error();
        return {};
    }
    ERR_print_errors(bio.get());
    return QString::fromUtf8(bioContents(bio.get())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace qtaux_network_impl
