/*
 * Makes certificates for TLS tests and connects a client that reports which one a server
 * presented. Key and certificate come from a run of the openssl tool, pass through files in a
 * temporary directory and are returned as PEM bytes. The configured certificate builds on that and
 * also loads its PEM through the server's own loader. Two certificates are kept in function
 * statics, so tests in one process share them.
 */
#include "TlsTestSupport.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace server_core_test {

namespace {

// A file that cannot be opened reads the same as an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

ConfiguredCertificate makeConfiguredCertificate()
{
    ConfiguredCertificate result;
    // Set first, since the same phrase encrypts the key below and then unlocks it for loading.
    result.passPhrase = "configured-pass";
    const TestCertificate made = makeTestCertificate(
        TestKeyType::P256, QStringLiteral("/CN=configured.example.org"), result.passPhrase);
    result.certificatePem = made.certificatePem;
    result.encryptedKeyPem = made.keyPem;
    result.loaded = loadSslCertificateFromPem(result.certificatePem, result.encryptedKeyPem,
                                              result.passPhrase, nullptr);
    return result;
}

} // namespace

TestCertificate makeTestCertificate(TestKeyType keyType, const QString &subject,
                                    const QByteArray &passPhrase)
{
    TestCertificate result;
    // Deleted with its files on return, so both PEM files are read into memory before that.
    QTemporaryDir directory;
    const QString keyPath = directory.filePath(QStringLiteral("key.pem"));
    const QString certificatePath = directory.filePath(QStringLiteral("certificate.pem"));
    QStringList arguments {QStringLiteral("req"), QStringLiteral("-x509"),
                           QStringLiteral("-newkey")};
    // The key type must directly follow -newkey, which ends the list so far.
    if (keyType == TestKeyType::P256)
        arguments << QStringLiteral("ec") << QStringLiteral("-pkeyopt")
                  << QStringLiteral("ec_paramgen_curve:prime256v1");
    else
        arguments << QStringLiteral("rsa:2048");
    // Without -nodes or -passout openssl would prompt for a phrase.
    if (passPhrase.isEmpty())
        arguments << QStringLiteral("-nodes");
    else
        arguments << QStringLiteral("-passout")
                  << QStringLiteral("pass:") + QString::fromLatin1(passPhrase);
    arguments << QStringLiteral("-keyout") << keyPath << QStringLiteral("-out") << certificatePath
              << QStringLiteral("-days") << QStringLiteral("30") << QStringLiteral("-subj")
              << subject;
    QProcess openssl;
    // openssl explains errors on stderr; merged, they reach the failure message below.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        ADD_FAILURE() << "openssl req failed: " << openssl.readAll().toStdString();
        return result;
    }
    result.certificatePem = readFile(certificatePath);
    result.keyPem = readFile(keyPath);
    return result;
}

const ConfiguredCertificate &configuredCertificate()
{
    // Made at the first call; a failed result would be kept too.
    static const ConfiguredCertificate certificate = makeConfiguredCertificate();
    return certificate;
}

const SslCertificate &sharedSelfSignedCertificate()
{
    static const SslCertificate certificate = createSelfSignedSslCertificate(nullptr);
    return certificate;
}

QByteArray fingerprint(const QSslCertificate &certificate)
{
    return certificate.digest(QCryptographicHash::Sha256).toHex();
}

TlsClient::TlsClient()
    : m_socket(std::make_unique<QSslSocket>())
{
    m_socket->setPeerVerifyMode(QSslSocket::VerifyNone);
}

bool TlsClient::connectTo(quint16 port)
{
    m_socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    // A refused connection or failed handshake also ends the wait, so the second check tells
    // success from failure.
    return waitUntil([this] {
               return m_socket->isEncrypted()
                   || m_socket->state() == QAbstractSocket::UnconnectedState;
           })
        && m_socket->isEncrypted();
}

} // namespace server_core_test
