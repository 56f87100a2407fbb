/*
 * Merges the certificates of the default SSL configuration, the bundle in the app's resources and
 * the system's bundle file, and installs the result as the new default. Both bundles go through
 * the same parser. Since the first of equal certificates wins, those already configured keep their
 * place at the front. A bundle that is missing, unreadable or empty does not stop the others from
 * being installed.
 */
#include "CaCertificateLoader.h"

#include <QDebug>
#include <QFileInfo>
#include <QSet>
#include <QSslConfiguration>
#include <QStringList>

#include "OpenSslUtil.h"
#include "impl/Resources.h"
#include "misc/FileUtil.h"

void CaCertificateLoader::loadExtraCaCertificates()
{
    loadOpenSslDefaultAlgorithms();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> certificates = configuration.caCertificates();
    certificates += createCaCertificatesFromApplicationBundle();
    certificates += createCaCertificatesFromSystemBundle();

    // If 140 configured, 140 built-in and 140 system certificates were all the same set, 420 would
    // shrink to 140 and 280 would be reported.
    const qsizetype sizeBefore = certificates.size();
    removeDuplicates(&certificates);
    const qsizetype removed = sizeBefore - certificates.size();
    if (removed > 0)
        qDebug() << removed << "duplicated ca-certificates ignored.";

    configuration.setCaCertificates(certificates);
    // Everything above worked on a copy; only this call makes the list take effect, and only for
    // new connections. Existing ones keep the configuration they have.
    QSslConfiguration::setDefaultConfiguration(configuration);
    qDebug() << QSslConfiguration::defaultConfiguration().caCertificates().size()
             << "ca-certificates are currently in the default SSL configuration.";
}

QList<QSslCertificate> CaCertificateLoader::createCaCertificatesFromApplicationBundle()
{
    const QList<QSslCertificate> certificates = createCaCertificatesFromData(
        qtaux_network_impl::Resources::instance().caCertificatesBundle());
    if (certificates.isEmpty()) {
        qCritical() << "No ca-certificates created from bundle in app resources. SSL connections "
                       "may not work properly.";
    } else {
        qDebug() << certificates.size() << "created from bundle in app resources.";
    }
    return certificates;
}

QList<QSslCertificate>
CaCertificateLoader::createCaCertificatesFromBundleFile(const QString &filePath)
{
    QByteArray data;
    if (!FileUtil::readAll(filePath, &data)) {
        qWarning() << "Cannot read file:" << filePath;
        return {};
    }
    const QList<QSslCertificate> certificates = createCaCertificatesFromData(data);
    if (certificates.isEmpty())
        qCritical() << "No ca-certificates created from bundle file:" << filePath;
    else
        qDebug() << certificates.size()
                 << "ca-certificates created from bundle bundle file:" << filePath;
    return certificates;
}

QList<QSslCertificate> CaCertificateLoader::createCaCertificatesFromSystemBundle()
{
    QStringList candidates;
#if defined(Q_OS_LINUX) || defined(Q_OS_ANDROID)
    candidates << QStringLiteral("/etc/ssl/certs/ca-certificates.crt");
#elif defined(Q_OS_UNIX)
    candidates << QStringLiteral("/etc/ssl/cert.pem");
#endif
    QList<QSslCertificate> certificates;
    for (const QString &candidate : candidates) {
        // An absent file is passed over silently, so that only one which exists but cannot be read
        // or parsed is logged. A platform without a candidate gets an empty list.
        if (QFileInfo(candidate).isFile())
            certificates += createCaCertificatesFromBundleFile(candidate);
    }
    removeDuplicates(&certificates);
    return certificates;
}

QList<QSslCertificate> CaCertificateLoader::createCaCertificatesFromData(const QByteArray &data)
{
    QList<QSslCertificate> certificates = QSslCertificate::fromData(data, QSsl::Pem);
    // The encoding need not be known: the parser for the other one finds no certificate and adds
    // nothing.
    certificates += QSslCertificate::fromData(data, QSsl::Der);
    removeDuplicates(&certificates);
    return certificates;
}

void CaCertificateLoader::removeDuplicates(QList<QSslCertificate> *certificates)
{
    // The set answers whether a certificate was seen, the list keeps the order: A, B, A, C becomes
    // A, B, C.
    QSet<QSslCertificate> seen;
    QList<QSslCertificate> kept;
    kept.reserve(certificates->size());
    for (const QSslCertificate &certificate : std::as_const(*certificates)) {
        if (!seen.contains(certificate)) {
            seen.insert(certificate);
            kept.append(certificate);
        }
    }
    *certificates = kept;
}
