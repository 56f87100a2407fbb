#pragma once

#include <QByteArray>

namespace qtaux_network_impl {

// The library's built-in files, read once per process on first use.
class Resources
{
public:
    static Resources &instance();

    // PEM text of the built-in root certificates; empty when unreadable.
    QByteArray caCertificatesBundle() const { return m_caCertificatesBundle; }

    static const char *const kCaCertificatesBundlePath;

private:
    Resources();

    QByteArray m_caCertificatesBundle;
};

} // namespace qtaux_network_impl
