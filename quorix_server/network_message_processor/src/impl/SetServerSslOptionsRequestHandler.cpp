#include "impl/SetServerSslOptionsRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "ServerPropertyEngine.h"
#include "SslCertificate.h"

#include <QStringList>

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetServerSslOptionsRequest;
using client_server_protocol::SetServerSslOptionsResponse;

namespace network_message_processor_impl {

SetServerSslOptionsRequestHandler::SetServerSslOptionsRequestHandler(
    const SetServerSslOptionsRequest &request)
    : m_request(request)
{ }

SetServerSslOptionsRequestHandler::~SetServerSslOptionsRequestHandler() = default;

Response *SetServerSslOptionsRequestHandler::handle()
{
    const auto refuse = [this](const QString &text) {
        return new SetServerSslOptionsResponse(m_request.requestId(), ResponseError(text));
    };
    if (server()->options().isCloudModeEnabled())
        return refuse(QStringLiteral("Setting SSL options on a cloud server doesn't make sense"));

    ServerPropertyEngine *properties = server()->engine()->serverPropertyEngine();
    const ServerSslOptions stored = properties->serverSslOptions();
    const ServerSslOptions &sent = m_request.serverSslOptions();
    const QString keyPassword = m_request.changePrivateKeyPassword() ? sent.privateKeyPassword()
                                                                     : stored.privateKeyPassword();
    QString privateKey = sent.caCertificatePrivateKey();
    if (sent.isUseCaCertificateForSsl()) {
        if (sent.caCertificateInPem().isEmpty())
            return refuse(QStringLiteral("SSL Certificate is empty"));
        if (privateKey.isEmpty())
            privateKey = stored.caCertificatePrivateKey();
        if (privateKey.isEmpty())
            return refuse(QStringLiteral("SSL Private Key is empty"));
        QStringList errors;
        const SslCertificate loaded = loadSslCertificateFromPem(
            sent.caCertificateInPem().toUtf8(), privateKey.toUtf8(), keyPassword.toUtf8(), &errors);
        if (loaded.isNull())
            return refuse(errors.join(QStringLiteral("; ")));
    }
    properties->setServerSslOptions(ServerSslOptions(
        sent.isUseCaCertificateForSsl(), sent.caCertificateInPem(), privateKey, keyPassword));
    return new SetServerSslOptionsResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
