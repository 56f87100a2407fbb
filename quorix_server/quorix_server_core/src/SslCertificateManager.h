#pragma once

#include <QObject>

#include "SslCertificate.h"

class Engine;

// Decides the listener's certificate: the one an administrator configured,
// when it is switched on and usable, else the server's own self-signed one,
// made and stored on first need. It decides again whenever the configured
// certificate changes and reports a different outcome through changed().
class SslCertificateManager : public QObject
{
    Q_OBJECT
public:
    SslCertificateManager(Engine *engine, QObject *parent);

    // The certificate and key the listener is to present.
    const SslCertificate &sslCertificate() const { return m_sslCertificate; }

    SslCertificate getOrCreateSelfSignedSslCertificate();
    SslCertificate recreateSelfSignedSslCertificate();

signals:
    void changed();

public slots:
    void refreshSslCertificate();

private:
    Engine *const m_engine;
    SslCertificate m_sslCertificate;
};
