/*
 * Checks how CA certificates are read from the built-in bundle, from raw data and from files, and
 * how they are merged into Qt's default SSL configuration. The bundle is pinned by byte size,
 * certificate count and the name at each position, so an update of it has to change both constants
 * and the name table together. Certificates taken from the bundle then serve as input for the
 * parsing and duplicate tests. Log lines are part of what is checked, so captures are opened or
 * cleared right before the call they belong to. The last test changes process-wide state and puts
 * it back at its end.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include "CaCertificateLoader.h"
#include "LogCapture.h"
#include "impl/Resources.h"
#include "misc/FileUtil.h"

namespace {

// The PEM markers, the parsed list, the log line and the length of the name table are all held to
// this one number.
constexpr int kBundledRoots = 137;
// The exact size catches edits that leave the count and the names alone, such as a changed line
// ending or added text.
constexpr qsizetype kBundleBytes = 208567;

// The subject's common name, or its organisational unit when it has none.
QString displayName(const QSslCertificate &certificate)
{
    // subjectInfo returns a list because a subject may carry the same attribute several times; the
    // first one is taken.
    const QStringList commonNames = certificate.subjectInfo(QSslCertificate::CommonName);
    if (!commonNames.isEmpty())
        return commonNames.first();
    // value(0) gives an empty string for an empty list, where first() would not be allowed. A
    // certificate with neither attribute then shows up as a plain name mismatch.
    return certificate.subjectInfo(QSslCertificate::OrganizationalUnitName).value(0);
}

// Every root of the built-in bundle, in its order there.
const char16_t *const kBundledRootNames[]
    = {u"ACCVRAIZ1",
       u"AC RAIZ FNMT-RCM",
       u"Actalis Authentication Root CA",
       u"AffirmTrust Commercial",
       u"AffirmTrust Networking",
       u"AffirmTrust Premium",
       u"AffirmTrust Premium ECC",
       u"Amazon Root CA 1",
       u"Amazon Root CA 2",
       u"Amazon Root CA 3",
       u"Amazon Root CA 4",
       u"Atos TrustedRoot 2011",
       u"Autoridad de Certificacion Firmaprofesional CIF A62634068",
       u"Baltimore CyberTrust Root",
       u"Buypass Class 2 Root CA",
       u"Buypass Class 3 Root CA",
       u"CA Disig Root R2",
       u"CFCA EV ROOT",
       u"COMODO Certification Authority",
       u"COMODO ECC Certification Authority",
       u"COMODO RSA Certification Authority",
       u"Certigna",
       u"Certum Trusted Network CA",
       u"Certum Trusted Network CA 2",
       u"AAA Certificate Services",
       u"D-TRUST Root Class 3 CA 2 2009",
       u"D-TRUST Root Class 3 CA 2 EV 2009",
       u"DigiCert Assured ID Root CA",
       u"DigiCert Assured ID Root G2",
       u"DigiCert Assured ID Root G3",
       u"DigiCert Global Root CA",
       u"DigiCert Global Root G2",
       u"DigiCert Global Root G3",
       u"DigiCert High Assurance EV Root CA",
       u"DigiCert Trusted Root G4",
       u"E-Tugra Certification Authority",
       u"Entrust.net Certification Authority (2048)",
       u"Entrust Root Certification Authority",
       u"Entrust Root Certification Authority - EC1",
       u"Entrust Root Certification Authority - G2",
       u"GDCA TrustAUTH R5 ROOT",
       u"GlobalSign",
       u"GlobalSign",
       u"GlobalSign Root CA",
       u"GlobalSign",
       u"GlobalSign",
       u"Go Daddy Class 2 Certification Authority",
       u"Go Daddy Root Certificate Authority - G2",
       u"Hellenic Academic and Research Institutions ECC RootCA 2015",
       u"Hellenic Academic and Research Institutions RootCA 2015",
       u"Hongkong Post Root CA 1",
       u"ISRG Root X1",
       u"IdenTrust Commercial Root CA 1",
       u"IdenTrust Public Sector Root CA 1",
       u"Izenpe.com",
       u"Microsec e-Szigno Root CA 2009",
       u"NetLock Arany (Class Gold) Főtanúsítvány",
       u"OISTE WISeKey Global Root GB CA",
       u"OISTE WISeKey Global Root GC CA",
       u"QuoVadis Root CA 1 G3",
       u"QuoVadis Root CA 2",
       u"QuoVadis Root CA 2 G3",
       u"QuoVadis Root CA 3",
       u"QuoVadis Root CA 3 G3",
       u"SSL.com EV Root Certification Authority ECC",
       u"SSL.com EV Root Certification Authority RSA R2",
       u"SSL.com Root Certification Authority ECC",
       u"SSL.com Root Certification Authority RSA",
       u"SZAFIR ROOT CA2",
       u"SecureSign RootCA11",
       u"SecureTrust CA",
       u"Secure Global CA",
       u"Security Communication RootCA2",
       u"Security Communication RootCA1",
       u"Starfield Class 2 Certification Authority",
       u"Starfield Root Certificate Authority - G2",
       u"Starfield Services Root Certificate Authority - G2",
       u"SwissSign Gold CA - G2",
       u"SwissSign Silver CA - G2",
       u"T-TeleSec GlobalRoot Class 2",
       u"T-TeleSec GlobalRoot Class 3",
       u"TUBITAK Kamu SM SSL Kok Sertifikasi - Surum 1",
       u"TWCA Global Root CA",
       u"TWCA Root Certification Authority",
       u"TeliaSonera Root CA v1",
       u"USERTrust ECC Certification Authority",
       u"USERTrust RSA Certification Authority",
       u"XRamp Global Certification Authority",
       u"certSIGN ROOT CA",
       u"ePKI Root Certification Authority",
       u"AC RAIZ FNMT-RCM SERVIDORES SEGUROS",
       u"ANF Secure Server Root CA",
       u"Certigna Root CA",
       u"Certum EC-384 CA",
       u"Certum Trusted Root CA",
       u"Entrust Root Certification Authority - G4",
       u"GLOBALTRUST 2020",
       u"GTS Root R1",
       u"GTS Root R2",
       u"GTS Root R3",
       u"GTS Root R4",
       u"GlobalSign Root E46",
       u"GlobalSign Root R46",
       u"Hongkong Post Root CA 3",
       u"Microsoft ECC Root Certificate Authority 2017",
       u"Microsoft RSA Root Certificate Authority 2017",
       u"NAVER Global Root Certification Authority",
       u"Trustwave Global Certification Authority",
       u"Trustwave Global ECC P256 Certification Authority",
       u"Trustwave Global ECC P384 Certification Authority",
       u"UCA Extended Validation Root",
       u"UCA Global G2 Root",
       u"certSIGN ROOT CA G2",
       u"e-Szigno Root CA 2017",
       u"emSign ECC Root CA - C3",
       u"emSign ECC Root CA - G3",
       u"emSign Root CA - C1",
       u"emSign Root CA - G1",
       u"Autoridad de Certificacion Firmaprofesional CIF A62634068",
       u"Certainly Root E1",
       u"Certainly Root R1",
       u"DigiCert TLS ECC P384 Root G5",
       u"DigiCert TLS RSA4096 Root G5",
       u"D-TRUST BR Root CA 1 2020",
       u"D-TRUST EV Root CA 1 2020",
       u"E-Tugra Global Root CA ECC v3",
       u"E-Tugra Global Root CA RSA v3",
       u"HARICA TLS ECC Root CA 2021",
       u"HARICA TLS RSA Root CA 2021",
       u"HiPKI Root CA - G1",
       u"ISRG Root X2",
       u"Security Communication ECC RootCA1",
       u"Security Communication RootCA3",
       u"Telia Root CA v2",
       u"TunTrust Root CA",
       u"vTrus ECC Root CA",
       u"vTrus Root CA"

};

} // namespace

TEST(CaCertificateLoaderTest, ApplicationBundle)
{
    const QByteArray bundle = qtaux_network_impl::Resources::instance().caCertificatesBundle();
    // Bare PEM blocks one after another: nothing but certificates.
    EXPECT_EQ(bundle.size(), kBundleBytes);
    // Counting markers in the raw text is independent of the parser. If this holds and the parsed
    // count below does not, a block was present but could not be read or was dropped.
    EXPECT_EQ(bundle.count("-----BEGIN CERTIFICATE-----"), kBundledRoots);
    EXPECT_TRUE(bundle.startsWith("-----BEGIN CERTIFICATE-----"));
    EXPECT_TRUE(bundle.endsWith("-----END CERTIFICATE-----\n"));
    // Neither base64 nor the PEM marker lines contain this character, so finding one means that
    // comment lines have come in with the certificates.
    EXPECT_FALSE(bundle.contains('#'));

    LogCapture log;
    const QList<QSslCertificate> certificates
        = CaCertificateLoader::createCaCertificatesFromApplicationBundle();
    EXPECT_EQ(certificates.size(), kBundledRoots);
    EXPECT_TRUE(log.contains(
        QStringLiteral("%1 created from bundle in app resources.").arg(kBundledRoots)));
    // A name added or left out stops the build, so the loop below cannot run past the end of the
    // table.
    static_assert(std::size(kBundledRootNames) == kBundledRoots);
    // The same comparison above lets the test go on after a mismatch. This one stops it, because
    // at(i) on a shorter list would be out of range.
    ASSERT_EQ(certificates.size(), kBundledRoots);
    for (int i = 0; i < kBundledRoots; ++i) {
        SCOPED_TRACE(i);
        // The position counts as well as the name: a bundle with the same roots in another order
        // fails here, and the trace gives the index.
        EXPECT_EQ(displayName(certificates.at(i)), QString::fromUtf16(kBundledRootNames[i]));
    }
    // Names that stand more than once belong to distinct certificates, and
    // the two of the same name are told apart by their validity.
    const QSslCertificate &firmaprofesional2009 = certificates.at(12);
    // Positions 12 and 118 carry the same name in the table, so the loop above would still pass if
    // the two were swapped. The start years settle which is which.
    const QSslCertificate &firmaprofesional2014 = certificates.at(118);
    EXPECT_EQ(firmaprofesional2009.effectiveDate().date().year(), 2009);
    EXPECT_EQ(firmaprofesional2014.effectiveDate().date().year(), 2014);
}

TEST(CaCertificateLoaderTest, DataAndFilesWithoutDuplicates)
{
    const QList<QSslCertificate> bundled
        = CaCertificateLoader::createCaCertificatesFromApplicationBundle();
    // The indexes 0 to 2 are used throughout the test, so a shorter list has to stop it here.
    ASSERT_GE(bundled.size(), 3);
    // Three PEM blocks, of which the third repeats the first. The parser has to return two
    // certificates, in the order in which they first occur.
    QByteArray data = bundled[0].toPem() + bundled[1].toPem() + bundled[0].toPem();
    // DER certificates in the same data are found after the PEM ones.
    const QList<QSslCertificate> fromPem = CaCertificateLoader::createCaCertificatesFromData(data);
    EXPECT_EQ(fromPem, (QList<QSslCertificate> {bundled[0], bundled[1]}));
    // This input is the binary encoding with no PEM marker around it, so it is found by the DER
    // reading alone.
    const QList<QSslCertificate> fromDer
        = CaCertificateLoader::createCaCertificatesFromData(bundled[2].toDer());
    EXPECT_EQ(fromDer, QList<QSslCertificate> {bundled[2]});

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bundle.crt"));
    ASSERT_TRUE(FileUtil::writeAll(path, data));
    LogCapture log;
    EXPECT_EQ(CaCertificateLoader::createCaCertificatesFromBundleFile(path), fromPem);
    EXPECT_TRUE(log.contains(QStringLiteral("ca-certificates created from bundle bundle file:")));

    // The capture still holds the messages of the load above; without clearing it, the count of
    // warnings below would not speak for the missing file alone.
    log.clear();
    const QString missing = dir.filePath(QStringLiteral("missing.crt"));
    EXPECT_TRUE(CaCertificateLoader::createCaCertificatesFromBundleFile(missing).isEmpty());
    EXPECT_EQ(log.messages(QtWarningMsg).size(), 1);
    // value(0) yields an empty string if nothing was logged, so the check fails cleanly instead of
    // reading past the end of the list.
    EXPECT_TRUE(
        log.messages(QtWarningMsg).value(0).startsWith(QStringLiteral("Cannot read file:")));

    log.clear();
    const QString empty = dir.filePath(QStringLiteral("empty.crt"));
    // A readable file without certificates gives the same empty list as a missing one. The two are
    // told apart by the log message alone.
    ASSERT_TRUE(FileUtil::writeAll(empty, QByteArray("no certificates here\n")));
    EXPECT_TRUE(CaCertificateLoader::createCaCertificatesFromBundleFile(empty).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("No ca-certificates created from bundle file:")));

    // The list is changed in place and the first of equal entries stays where it is: positions 2,
    // 0, 2, 1, 0 of the bundle become 2, 0, 1. Sorting the list to find duplicates would break
    // this order.
    QList<QSslCertificate> list {bundled[2], bundled[0], bundled[2], bundled[1], bundled[0]};
    CaCertificateLoader::removeDuplicates(&list);
    EXPECT_EQ(list, (QList<QSslCertificate> {bundled[2], bundled[0], bundled[1]}));
}

TEST(CaCertificateLoaderTest, LoadExtraCaCertificatesTwice)
{
    // The default configuration belongs to the whole process, so other tests would see the added
    // certificates. The checks below are all of the kind that continue after a failure, which
    // means the restoring line at the end is reached even then.
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    CaCertificateLoader::loadExtraCaCertificates();
    const QList<QSslCertificate> afterFirst
        = QSslConfiguration::defaultConfiguration().caCertificates();
    // The configuration may hold further certificates from elsewhere, so each bundled root is
    // looked up in it and the lists are not compared as a whole.
    for (const QSslCertificate &certificate :
         CaCertificateLoader::createCaCertificatesFromApplicationBundle())
        EXPECT_TRUE(afterFirst.contains(certificate));

    // Opened after the first load, so the messages searched below come from the second one.
    LogCapture log;
    CaCertificateLoader::loadExtraCaCertificates();
    // Comparing the lists also covers order: loading again must neither add an entry nor move one.
    EXPECT_EQ(QSslConfiguration::defaultConfiguration().caCertificates(), afterFirst);
    // The number at the start of the line depends on the machine, so the line is found by its
    // ending, and this flag catches the case that no line matched.
    bool reported = false;
    for (const QString &line : log.messages(QtDebugMsg)) {
        if (line.endsWith(QStringLiteral("duplicated ca-certificates ignored."))) {
            reported = true;
            // Takes the first word of the line as the number: "137 duplicated ca-certificates
            // ignored." gives 137. By the second load every bundled root is already present, so
            // the number cannot be lower; other sources may raise it. A first word that is not a
            // number converts to 0 and fails too.
            EXPECT_GE(line.section(QLatin1Char(' '), 0, 0).toInt(), kBundledRoots);
        }
    }
    EXPECT_TRUE(reported);
    EXPECT_TRUE(log.contains(
        QStringLiteral("%1 ca-certificates are currently in the default SSL configuration.")
            .arg(afterFirst.size())));
    QSslConfiguration::setDefaultConfiguration(original);
}
