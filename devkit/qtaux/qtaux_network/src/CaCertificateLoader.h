#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>

// Widens the process's default TLS configuration with the built-in root
// certificates and the system's CA bundle.
class CaCertificateLoader
{
public:
    // Called once at start-up, before any outgoing TLS connection.
    static void loadExtraCaCertificates();

    static QList<QSslCertificate> createCaCertificatesFromApplicationBundle();
    static QList<QSslCertificate> createCaCertificatesFromBundleFile(const QString &filePath);
    static QList<QSslCertificate> createCaCertificatesFromSystemBundle();
    // PEM certificates first, then DER ones, without duplicates.
    static QList<QSslCertificate> createCaCertificatesFromData(const QByteArray &data);
    // Keeps the first of equal certificates, in their order.
    static void removeDuplicates(QList<QSslCertificate> *certificates);
};
