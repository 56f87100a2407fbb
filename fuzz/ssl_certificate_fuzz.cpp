// Loads arbitrary bytes as a certificate and key in PEM, as the handler of
// an administrator's TLS settings does, and as a CA bundle. A certificate
// that loads must come with its key and load again from its own PEM texts
// to an equal value; a bundle's certificates must be free of duplicates and
// each must survive a PEM round trip.
#include <QByteArray>
#include <QCoreApplication>
#include <QSslCertificate>
#include <QStringList>

#include <cstdlib>

#include "CaCertificateLoader.h"
#include "SslCertificate.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.critical=false");
    // The TLS backend is a plugin, found through the application object.
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The first byte picks where the certificate text ends and the key
    // text starts; the second, a pass phrase length.
    const QByteArray body = bytes.mid(2);
    const qsizetype split = bytes.isEmpty() ? 0 : qsizetype(quint8(bytes[0])) * body.size() / 256;
    const qsizetype passLength = bytes.size() > 1 ? qsizetype(quint8(bytes[1]) % 16) : 0;
    const QByteArray certificatePem = body.left(split);
    const QByteArray keyPem = body.mid(split);
    const QByteArray passPhrase = keyPem.left(passLength);

    QStringList errors;
    const SslCertificate loaded
        = loadSslCertificateFromPem(certificatePem, keyPem, passPhrase, &errors);
    if (!loaded.isNull()) {
        if (loaded.certificate().isNull() || loaded.privateKey().isNull() || !errors.isEmpty())
            std::abort();
        const SslCertificate again = loadSslCertificateFromPem(
            loaded.certificate().toPem(), loaded.privateKey().toPem(), QByteArray(), nullptr);
        if (again != loaded)
            std::abort();
    } else if (!loaded.certificate().isNull() || !loaded.privateKey().isNull()) {
        std::abort();
    }

    const QList<QSslCertificate> certificates
        = CaCertificateLoader::createCaCertificatesFromData(bytes);
    for (qsizetype i = 0; i < certificates.size(); ++i) {
        for (qsizetype j = i + 1; j < certificates.size(); ++j) {
            if (certificates[i] == certificates[j])
                std::abort();
        }
        const QList<QSslCertificate> reparsed
            = QSslCertificate::fromData(certificates[i].toPem(), QSsl::Pem);
        if (reparsed.size() != 1 || reparsed.first() != certificates[i])
            std::abort();
    }
    return 0;
}
