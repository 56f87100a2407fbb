#pragma once

#include <QByteArray>

#include "SslCertificate.h"

namespace engine_impl {
class EngineImpl;
}

namespace server_bench_support {

// A P-256 certificate with its key in PEM, without pass phrase, as an
// administrator would configure it. Made once per run by the openssl tool;
// a handshake with it costs what a configured server's handshake costs.
struct BenchCertificate
{
    QByteArray certificatePem;
    QByteArray keyPem;
    SslCertificate loaded;
};

// Ends the program with a message when the certificate cannot be made.
const BenchCertificate &benchCertificate();

// Writes the certificate into the server's settings of the engine, as an
// administrator would have configured it.
void configureBenchCertificate(engine_impl::EngineImpl *engine);

} // namespace server_bench_support
