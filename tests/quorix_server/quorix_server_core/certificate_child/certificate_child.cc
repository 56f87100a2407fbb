// Decides the listener certificate of the database named by its argument,
// as the server does at start, and prints the chosen certificate's SHA-256
// fingerprint. Lets the tests watch what happens when no certificate can be
// made at all.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QTextStream>

#include <memory>

#include "EngineImpl.h"
#include "SslCertificateManager.h"
#include "impl/StorageImpl.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    auto storage = std::make_unique<StorageImpl>(QString::fromLocal8Bit(argv[1]));
    auto engine = std::make_unique<engine_impl::EngineImpl>(storage.release(), nullptr);
    QByteArray fingerprint;
    {
        SslCertificateManager manager(engine.get(), nullptr);
        fingerprint = manager.sslCertificate().certificate().digest(QCryptographicHash::Sha256);
    }
    // The engine's end commits what the manager stored.
    engine.reset();
    QTextStream(stdout) << "fingerprint " << fingerprint.toHex() << Qt::endl;
    return 0;
}
