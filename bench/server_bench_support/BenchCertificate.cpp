/*
 * Makes one self-signed P-256 certificate with the openssl tool and hands it out for the rest of
 * the run. The first call of benchCertificate() does the work, and later calls return the same
 * object. configureBenchCertificate() goes through it too, so the PEM texts it puts into an
 * engine's settings and the loaded form come from one key pair.
 */
#include "BenchCertificate.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "EngineImpl.h"
#include "ServerPropertyEngine.h"
#include "ServerSslOptions.h"

namespace server_bench_support {

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

BenchCertificate makeCertificate()
{
    // The directory and both files go away when this function returns, so the PEM texts are read
    // into the result before that.
    QTemporaryDir directory;
    const QString keyPath = directory.filePath(QStringLiteral("key.pem"));
    const QString certificatePath = directory.filePath(QStringLiteral("certificate.pem"));
    QProcess openssl;
    // Merged channels bring the tool's error output into what readAll() gives the failure message
    // below.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certificatePath,
                   QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=bench.example.org")});
    BenchCertificate result;
    // loaded is assigned only once the tool has ended with code 0 within a minute, so the null
    // check below covers a missing tool, a timeout, a failed run and PEM that does not load.
    if (openssl.waitForFinished(60000) && openssl.exitCode() == 0) {
        result.certificatePem = readFile(certificatePath);
        result.keyPem = readFile(keyPath);
        result.loaded = loadSslCertificateFromPem(result.certificatePem, result.keyPem,
                                                  QByteArray(), nullptr);
    }
    if (result.loaded.isNull()) {
        std::fprintf(stderr, "Cannot make the P-256 bench certificate: %s\n",
                     openssl.readAll().constData());
        std::exit(2);
    }
    return result;
}

} // namespace

const BenchCertificate &benchCertificate()
{
    static const BenchCertificate certificate = makeCertificate();
    return certificate;
}

void configureBenchCertificate(engine_impl::EngineImpl *engine)
{
    const BenchCertificate &certificate = benchCertificate();
    engine->serverPropertyEngine()->setServerSslOptions(
        ServerSslOptions(true, QString::fromUtf8(certificate.certificatePem),
                         QString::fromUtf8(certificate.keyPem), QString()));
}

} // namespace server_bench_support
