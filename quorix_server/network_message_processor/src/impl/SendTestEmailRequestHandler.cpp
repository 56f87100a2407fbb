#include "impl/SendTestEmailRequestHandler.h"

#include "Engine.h"
#include "MailAddress.h"
#include "MailMessage.h"
#include "QuorixServer.h"
#include "SendTestEmailResponse.h"
#include "ServerPropertyEngine.h"
#include "SmtpClient.h"
#include "SmtpClientConfig.h"

using client_server_protocol::SendTestEmailRequest;
using client_server_protocol::SendTestEmailResponse;

namespace network_message_processor_impl {

SendTestEmailRequestHandler::SendTestEmailRequestHandler(const SendTestEmailRequest &request)
    : m_request(request)
{ }

SendTestEmailRequestHandler::~SendTestEmailRequestHandler() = default;

void SendTestEmailRequestHandler::start()
{
    const SmtpServerOptions options
        = server()->engine()->serverPropertyEngine()->smtpServerOptions();
    // Implicit TLS when the options ask for it, STARTTLS otherwise; never a
    // connection in clear, since the test mail carries the credentials.
    const SmtpClientConfig config(
        options.smtpServerHost(), options.smtpServerPort(), options.userName(), options.password(),
        options.useSmtpsProtocol() ? SmtpClientConfig::Smtps : SmtpClientConfig::Smtp, false);
    const MailMessage message(
        MailAddress(options.senderEmail(), options.senderDisplayName()),
        {MailAddress(m_request.recipientEmailAddress(), m_request.recipientEmailAddress())},
        QStringLiteral("Test Email from Quorix server"),
        QStringLiteral("If you receive this message, it means that SMTP for Quorix server "
                       "settings are correct."),
        MailMessage::PlainText);

    // The client is a child of the handler and goes with it.
    SmtpClient *client = SmtpClient::create(config, QString(), this);
    connect(client, &SmtpClient::mailMessageSendingFinished, this,
            &SendTestEmailRequestHandler::onMailMessageSendingFinished);
    if (!client->send(message, QString())) {
        answer(QStringLiteral("SmtpClient::send failed"));
    }
}

void SendTestEmailRequestHandler::onMailMessageSendingFinished(const QString &,
                                                               const SmtpClientError &error)
{
    answer(error.code() == SmtpClientError::NoError ? QString() : error.description());
}

void SendTestEmailRequestHandler::answer(const QString &errorText)
{
    if (m_isAnswered) {
        return;
    }
    m_isAnswered = true;
    finalize(new SendTestEmailResponse(m_request.requestId(), errorText));
}

} // namespace network_message_processor_impl
