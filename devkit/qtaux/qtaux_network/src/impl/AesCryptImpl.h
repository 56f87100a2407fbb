#pragma once

#include <QByteArray>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

namespace qtaux_network_impl {

class AesCryptImpl
{
public:
    AesCryptImpl();
    ~AesCryptImpl();
    AesCryptImpl(const AesCryptImpl &) = delete;
    AesCryptImpl &operator=(const AesCryptImpl &) = delete;

    QByteArray encrypt(const QByteArray &data, const QByteArray &key);
    QByteArray decrypt(const QByteArray &data, const QByteArray &key);
    static QByteArray generateKey();
    bool setPaddingEnabled(bool enabled);

private:
    void cipherData(const QByteArray &data, const QByteArray &key, QByteArray *output, int encrypt);
    static void printError(const char *message);
    void forgetKey();

    EVP_CIPHER_CTX *m_ctx;
    // The key whose schedule the context holds (a private copy, wiped when
    // replaced), so that it is set again only when it changes.
    QByteArray m_key;
    bool m_keyLoaded;
};

} // namespace qtaux_network_impl
