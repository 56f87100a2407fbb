#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QObject>
#include <QSslCertificate>
#include <QSslSocket>
#include <QString>
#include <memory>

#include "SslCertificate.h"
#include "WaitUntil.h"

namespace server_core_test {

enum class TestKeyType { P256, Rsa2048 };

struct TestCertificate
{
    QByteArray certificatePem;
    QByteArray keyPem;
};

// A self-signed certificate made by the openssl tool, valid for 30 days. An
// empty pass phrase leaves the key unencrypted. A failure is reported to the
// running test and gives empty PEM.
TestCertificate makeTestCertificate(TestKeyType keyType, const QString &subject,
                                    const QByteArray &passPhrase = QByteArray());

// A certificate with its key encrypted under a pass phrase, as an
// administrator would configure it: P-256, made by the openssl tool.
struct ConfiguredCertificate
{
    QByteArray certificatePem;
    QByteArray encryptedKeyPem;
    QByteArray passPhrase;
    SslCertificate loaded;
};

const ConfiguredCertificate &configuredCertificate();

// A self-signed certificate made once for the run: its 4096-bit key takes a
// while to make.
const SslCertificate &sharedSelfSignedCertificate();

QByteArray fingerprint(const QSslCertificate &certificate);

// A TLS client that accepts any certificate; the tests compare what the
// server presented.
class TlsClient
{
public:
    TlsClient();
    // True once the handshake is over.
    bool connectTo(quint16 port);
    QByteArray peerFingerprint() const { return fingerprint(m_socket->peerCertificate()); }
    QSslSocket *socket() const { return m_socket.get(); }

private:
    std::unique_ptr<QSslSocket> m_socket;
};

} // namespace server_core_test
