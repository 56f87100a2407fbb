/*
 * Forwards to an AesCryptImpl, which keeps the cipher context and the last key between calls, so
 * that a run of messages under one key sets the key up once.
 */
#include "AesCrypt.h"

#include "impl/AesCryptImpl.h"

AesCrypt::AesCrypt()
    : m_impl(std::make_unique<qtaux_network_impl::AesCryptImpl>())
{ }

AesCrypt::~AesCrypt() = default;

QByteArray AesCrypt::encrypt(const QByteArray &data, const QByteArray &key)
{
    return m_impl->encrypt(data, key);
}

QByteArray AesCrypt::decrypt(const QByteArray &data, const QByteArray &key)
{
    return m_impl->decrypt(data, key);
}

QByteArray AesCrypt::generateKey()
{
    return qtaux_network_impl::AesCryptImpl::generateKey();
}

bool AesCrypt::setPaddingEnabled(bool enabled)
{
    return m_impl->setPaddingEnabled(enabled);
}
