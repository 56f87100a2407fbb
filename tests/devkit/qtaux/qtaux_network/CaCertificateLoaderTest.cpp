#include <gtest/gtest.h>

#include <QFile>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include "CaCertificateLoader.h"
#include "LogCapture.h"
#include "impl/Resources.h"
#include "misc/FileUtil.h"

namespace {

// Roots of the built-in bundle: those of the named set that the public root
// programmes still carry.
constexpr int kBundledRoots = 125;

} // namespace

TEST(CaCertificateLoaderTest, ApplicationBundle)
{
    const QByteArray bundle = qtaux_network_impl::Resources::instance().caCertificatesBundle();
    EXPECT_EQ(bundle.count("-----BEGIN CERTIFICATE-----"), kBundledRoots);
    EXPECT_TRUE(bundle.startsWith("-----BEGIN CERTIFICATE-----"));

    LogCapture log;
    const QList<QSslCertificate> certificates
        = CaCertificateLoader::createCaCertificatesFromApplicationBundle();
    EXPECT_EQ(certificates.size(), kBundledRoots);
    EXPECT_TRUE(log.contains(
        QStringLiteral("%1 created from bundle in app resources.").arg(kBundledRoots)));
    EXPECT_EQ(certificates.first().subjectInfo(QSslCertificate::CommonName),
              QStringList {QStringLiteral("ACCVRAIZ1")});
    EXPECT_EQ(certificates.last().subjectInfo(QSslCertificate::CommonName),
              QStringList {QStringLiteral("vTrus Root CA")});
}

TEST(CaCertificateLoaderTest, DataAndFilesWithoutDuplicates)
{
    const QList<QSslCertificate> bundled
        = CaCertificateLoader::createCaCertificatesFromApplicationBundle();
    ASSERT_GE(bundled.size(), 3);
    QByteArray data = bundled[0].toPem() + bundled[1].toPem() + bundled[0].toPem();
    // DER certificates in the same data are found after the PEM ones.
    const QList<QSslCertificate> fromPem = CaCertificateLoader::createCaCertificatesFromData(data);
    EXPECT_EQ(fromPem, (QList<QSslCertificate> {bundled[0], bundled[1]}));
    const QList<QSslCertificate> fromDer
        = CaCertificateLoader::createCaCertificatesFromData(bundled[2].toDer());
    EXPECT_EQ(fromDer, QList<QSslCertificate> {bundled[2]});

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bundle.crt"));
    ASSERT_TRUE(FileUtil::writeAll(path, data));
    LogCapture log;
    EXPECT_EQ(CaCertificateLoader::createCaCertificatesFromBundleFile(path), fromPem);
    EXPECT_TRUE(log.contains(QStringLiteral("ca-certificates created from bundle bundle file:")));

    log.clear();
    const QString missing = dir.filePath(QStringLiteral("missing.crt"));
    EXPECT_TRUE(CaCertificateLoader::createCaCertificatesFromBundleFile(missing).isEmpty());
    EXPECT_EQ(log.messages(QtWarningMsg).size(), 1);
    EXPECT_TRUE(
        log.messages(QtWarningMsg).value(0).startsWith(QStringLiteral("Cannot read file:")));

    log.clear();
    const QString empty = dir.filePath(QStringLiteral("empty.crt"));
    ASSERT_TRUE(FileUtil::writeAll(empty, QByteArray("no certificates here\n")));
    EXPECT_TRUE(CaCertificateLoader::createCaCertificatesFromBundleFile(empty).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("No ca-certificates created from bundle file:")));

    QList<QSslCertificate> list {bundled[2], bundled[0], bundled[2], bundled[1], bundled[0]};
    CaCertificateLoader::removeDuplicates(&list);
    EXPECT_EQ(list, (QList<QSslCertificate> {bundled[2], bundled[0], bundled[1]}));
}

TEST(CaCertificateLoaderTest, LoadExtraCaCertificatesTwice)
{
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    CaCertificateLoader::loadExtraCaCertificates();
    const QList<QSslCertificate> afterFirst
        = QSslConfiguration::defaultConfiguration().caCertificates();
    for (const QSslCertificate &certificate :
         CaCertificateLoader::createCaCertificatesFromApplicationBundle())
        EXPECT_TRUE(afterFirst.contains(certificate));

    LogCapture log;
    CaCertificateLoader::loadExtraCaCertificates();
    EXPECT_EQ(QSslConfiguration::defaultConfiguration().caCertificates(), afterFirst);
    bool reported = false;
    for (const QString &line : log.messages(QtDebugMsg)) {
        if (line.endsWith(QStringLiteral("duplicated ca-certificates ignored."))) {
            reported = true;
            EXPECT_GE(line.section(QLatin1Char(' '), 0, 0).toInt(), kBundledRoots);
        }
    }
    EXPECT_TRUE(reported);
    EXPECT_TRUE(log.contains(
        QStringLiteral("%1 ca-certificates are currently in the default SSL configuration.")
            .arg(afterFirst.size())));
    QSslConfiguration::setDefaultConfiguration(original);
}
