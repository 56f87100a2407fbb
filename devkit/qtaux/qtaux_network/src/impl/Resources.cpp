#include "impl/Resources.h"

#include <QDebug>
#include <QString>

#include "misc/FileUtil.h"

// A static library's resource initialiser is dropped by the linker unless
// something refers to it, so it is called by name. Q_INIT_RESOURCE must be
// used outside any namespace.
static void registerQtauxNetworkResources()
{
    Q_INIT_RESOURCE(qtaux_network);
}

namespace qtaux_network_impl {

const char *const Resources::kCaCertificatesBundlePath
    = ":/qtaux_network_impl/ca_certificates_bundle.crt";

Resources &Resources::instance()
{
    static Resources resources;
    return resources;
}

Resources::Resources()
{
    registerQtauxNetworkResources();
    const QString path = QString::fromLatin1(kCaCertificatesBundlePath);
    if (!FileUtil::readAll(path, &m_caCertificatesBundle)) {
        qCritical() << "Cannot read file:" << path << ", SSL connections may not work properly.";
        m_caCertificatesBundle.clear();
    }
}

} // namespace qtaux_network_impl
