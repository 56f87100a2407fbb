#include "SslCertificateManager.h"

#include <QDebug>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>

#include <cstdio>
#include <cstdlib>

#include "Engine.h"
#include "SelfSignedSslCertificateOptions.h"
#include "ServerPropertyEngine.h"
#include "ServerPropertyType.h"
#include "ServerPropertyWatcher.h"
#include "ServerSslOptions.h"

SslCertificateManager::SslCertificateManager(Engine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
    auto *watcher = new ServerPropertyWatcher(ServerPropertyType::ServerSslOptions, engine, this);
    connect(watcher, &ServerPropertyWatcher::serverPropertyChanged, this,
            &SslCertificateManager::refreshSslCertificate);
    refreshSslCertificate();
}

void SslCertificateManager::refreshSslCertificate()
{
    const ServerSslOptions options = m_engine->serverPropertyEngine()->serverSslOptions();
    SslCertificate candidate;
    if (options.isUseCaCertificateForSsl()) {
        // Asking for the reasons also empties this thread's OpenSSL error
        // queue, which would otherwise be read as the failure of whatever
        // TLS call comes next.
        QStringList errors;
        candidate = loadSslCertificateFromPem(options.caCertificateInPem().toUtf8(),
                                              options.caCertificatePrivateKey().toUtf8(),
                                              options.privateKeyPassword().toUtf8(), &errors);
        if (candidate.isNull())
            qCritical() << "Cannot create SSL certificate from ServerSslOptions";
        else
            qDebug() << "SSL certificate loaded successfully from ServerSslOptions";
    }
    if (candidate.isNull())
        candidate = getOrCreateSelfSignedSslCertificate();

    if (candidate == m_sslCertificate)
        return;
    m_sslCertificate = candidate;
    emit changed();
}

SslCertificate SslCertificateManager::getOrCreateSelfSignedSslCertificate()
{
    const SelfSignedSslCertificateOptions saved
        = m_engine->serverPropertyEngine()->selfSignedSslCertificateOptions();
    if (saved.isNull())
        return recreateSelfSignedSslCertificate();

    qDebug() << "Reading the saved self-signed SSL certificate from local storage...";
    // The pair is checked as a whole: a key that no longer belongs to the
    // certificate would fail every handshake. Asking for the reasons also
    // empties this thread's OpenSSL error queue.
    QStringList errors;
    const SslCertificate certificate = loadSslCertificateFromPem(
        saved.caCertificateInPem(), saved.privateKeyInPem(), QByteArray(), &errors);
    if (certificate.isNull()) {
        qCritical() << "Invalid self-signed SSL certificate from local storage. Creating new one.";
        return recreateSelfSignedSslCertificate();
    }
    qDebug() << "The saved self-signed SSL certificate successfully read from local storage.";
    return certificate;
}

SslCertificate SslCertificateManager::recreateSelfSignedSslCertificate()
{
    qDebug() << "Creating a new self-signed SSL certificate...";
    QStringList errors;
    const SslCertificate certificate = createSelfSignedSslCertificate(&errors);
    if (certificate.isNull()) {
        qCritical().noquote() << "Cannot create self-signed SSL certificate. Errors:"
                              << errors.join(QStringLiteral("; "));
        // Without a certificate no client can be served; end before the
        // listener opens, without tearing down objects that are in use.
        std::fflush(nullptr);
        std::_Exit(1);
    }
    m_engine->serverPropertyEngine()->setSelfSignedSslCertificateOptions(
        SelfSignedSslCertificateOptions(certificate.certificate().toPem(),
                                        certificate.privateKey().toPem()));
    qDebug() << "A new self-signed SSL certificate created successfully.";
    return certificate;
}
