#pragma once

#include <QString>

#include "RequestHandler.h"
#include "SendTestEmailRequest.h"
#include "SmtpClientError.h"

namespace network_message_processor_impl {

// Sends one test mail through the stored mail server options and answers
// with what became of it.
class SendTestEmailRequestHandler : public RequestHandler
{
    Q_OBJECT

public:
    explicit SendTestEmailRequestHandler(
        const client_server_protocol::SendTestEmailRequest &request);
    ~SendTestEmailRequestHandler() override;

    void start() override;

public slots:
    void onMailMessageSendingFinished(const QString &mailTag, const SmtpClientError &error);

private:
    void answer(const QString &errorText);

    client_server_protocol::SendTestEmailRequest m_request;
    bool m_isAnswered = false;
};

} // namespace network_message_processor_impl
