#include "impl/AesCryptImpl.h"

#include <QDebug>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <limits>

#include <sys/random.h>

#include "OpenSslUtil.h"

namespace qtaux_network_impl {

namespace {

constexpr int kIvLength = 16;
constexpr int kKeyLength = 32;

} // namespace

AesCryptImpl::AesCryptImpl()
    : m_ctx(nullptr)
    , m_keyLoaded(false)
{
    loadOpenSslDefaultAlgorithms();
    m_ctx = EVP_CIPHER_CTX_new();
    if (!m_ctx) {
        printError("Failed to create cipher context.");
        return;
    }
    if (EVP_CipherInit_ex(m_ctx, EVP_aes_256_ctr(), nullptr, nullptr, nullptr, 0) != 1)
        printError("Failed to init cipher context.");
}

AesCryptImpl::~AesCryptImpl()
{
    forgetKey();
    EVP_CIPHER_CTX_free(m_ctx);
}

void AesCryptImpl::forgetKey()
{
    if (!m_key.isEmpty())
        OPENSSL_cleanse(m_key.data(), size_t(m_key.size()));
    m_key.clear();
    m_keyLoaded = false;
}

QByteArray AesCryptImpl::encrypt(const QByteArray &data, const QByteArray &key)
{
    QByteArray output;
    cipherData(data, key, &output, 1);
    return output;
}

QByteArray AesCryptImpl::decrypt(const QByteArray &data, const QByteArray &key)
{
    QByteArray output;
    cipherData(data, key, &output, 0);
    return output;
}

QByteArray AesCryptImpl::generateKey()
{
    QByteArray key(kKeyLength, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), key.size()) == 1)
        return key;
    // The library's generator can fail to set itself up on a thread (seen
    // as "unable to fetch drbg" when several threads make their first draw
    // at once, on a loaded machine); the kernel's generator, which seeds it,
    // serves the key then, so that the session still gets one.
    printError("The library's random generator failed; the key comes from the kernel's.");
    qsizetype filled = 0;
    while (filled < key.size()) {
        const ssize_t got = getrandom(key.data() + filled, size_t(key.size() - filled), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            qCritical() << "Failed to generate crypt key.";
            OPENSSL_cleanse(key.data(), size_t(key.size()));
            return QByteArray();
        }
        filled += got;
    }
    return key;
}

bool AesCryptImpl::setPaddingEnabled(bool enabled)
{
    if (!m_ctx) {
        qCritical() << "m_ctx == nullptr";
        return false;
    }
    if (EVP_CIPHER_CTX_set_padding(m_ctx, enabled ? 1 : 0) != 1) {
        forgetKey();
        printError("Failed to set padding mode.");
        return false;
    }
    return true;
}

void AesCryptImpl::cipherData(const QByteArray &data, const QByteArray &key, QByteArray *output,
                              int encrypt)
{
    if (!m_ctx) {
        qCritical() << "m_ctx == nullptr";
        return;
    }
    if (key.size() != kKeyLength) {
        qCritical() << "Invalid crypt key size.";
        return;
    }
    if (data.isEmpty() || (!encrypt && data.size() < kIvLength)) {
        qCritical() << "Insufficient input data";
        return;
    }
    // EVP counts in int; refuse what it cannot take in one call.
    if (data.size() > std::numeric_limits<int>::max() - 2 * kIvLength - 32) {
        qCritical() << "Input data too large:" << data.size();
        return;
    }

    // Room for the IV and a block of slack; the content before the cut below
    // is always written, so the buffer needs no zero fill.
    QByteArray buffer(data.size() + kIvLength + 32, Qt::Uninitialized);
    auto *bufferBytes = reinterpret_cast<unsigned char *>(buffer.data());
    const auto *dataBytes = reinterpret_cast<const unsigned char *>(data.constData());

    const unsigned char *iv;
    const unsigned char *input;
    int inputLength;
    unsigned char *out;
    if (encrypt) {
        if (RAND_bytes(bufferBytes, kIvLength) != 1) {
            printError("Failed to generate IV");
            return;
        }
        iv = bufferBytes;
        input = dataBytes;
        inputLength = int(data.size());
        out = bufferBytes + kIvLength;
    } else {
        iv = dataBytes;
        input = dataBytes + kIvLength;
        inputLength = int(data.size()) - kIvLength;
        out = bufferBytes;
    }

    // Media frames of one session come one after another under the same
    // key: its schedule stays on the context and only the IV, which also
    // restarts the counter state, is set again.
    const bool sameKey = m_keyLoaded && key == m_key;
    const auto *keyBytes
        = sameKey ? nullptr : reinterpret_cast<const unsigned char *>(key.constData());
    if (EVP_CipherInit_ex(m_ctx, nullptr, nullptr, keyBytes, iv, encrypt) != 1) {
        forgetKey();
        printError("Failed to init context with key and IV.");
        return;
    }
    if (!sameKey) {
        forgetKey();
        m_key = QByteArray(key.constData(), key.size());
        m_keyLoaded = true;
    }
    int updateLength = 0;
    if (EVP_CipherUpdate(m_ctx, out, &updateLength, input, inputLength) != 1) {
        printError("Failed to process data.");
        return;
    }
    int finalLength = 0;
    if (EVP_CipherFinal_ex(m_ctx, out + updateLength, &finalLength) != 1) {
        printError("Failed to pad data.");
        return;
    }
    buffer.truncate((encrypt ? kIvLength : 0) + updateLength + finalLength);
    *output = buffer;
}

void AesCryptImpl::printError(const char *message)
{
    const unsigned long code = ERR_peek_last_error();
    qCritical("%s: %s (0x%08lx)", message, ERR_reason_error_string(code), code);
}

} // namespace qtaux_network_impl
