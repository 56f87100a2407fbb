#pragma once

#include <QByteArray>

#include <memory>

namespace qtaux_network_impl {
class AesCryptImpl;
}

// AES-256-CTR under a 32-byte key. Every ciphertext starts with its own
// random 16-byte IV and is exactly 16 bytes longer than the plaintext; there
// is no authentication, so a wrong key decrypts to wrong bytes silently.
// One instance must be used by one thread at a time.
class AesCrypt
{
public:
    AesCrypt();
    ~AesCrypt();
    AesCrypt(const AesCrypt &) = delete;
    AesCrypt &operator=(const AesCrypt &) = delete;

    // Null on failure.
    QByteArray encrypt(const QByteArray &data, const QByteArray &key);
    QByteArray decrypt(const QByteArray &data, const QByteArray &key);
    static QByteArray generateKey();
    bool setPaddingEnabled(bool enabled);

private:
    std::unique_ptr<qtaux_network_impl::AesCryptImpl> m_impl;
};
