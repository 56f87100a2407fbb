#include "SmtpClient.h"

#include "impl/SmtpClientImpl.h"

SmtpClient::SmtpClient(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<SmtpClientError>("SmtpClientError");
}

SmtpClient *SmtpClient::create(const SmtpClientConfig &config, const QString &sessionName,
                               QObject *parent)
{
    Q_UNUSED(sessionName);
    return new email_kit_impl::SmtpClientImpl(config, parent);
}
