#include "impl/SendEmailAddressVerificationCodeRequestHandler.h"

#include <QTimer>

#include "Engine.h"
#include "MailMessage.h"
#include "QuorixServer.h"
#include "ServerPropertyEngine.h"
#include "SmtpClient.h"
#include "SmtpServerOptions.h"
#include "UserEngine.h"
#include "UserSelfRegistrationOptions.h"
#include "impl/EmailAddressVerificationDataPool.h"
#include "input_validators/UserNameInputValidator.h"

using client_server_protocol::SendEmailAddressVerificationCodeError;
using client_server_protocol::SendEmailAddressVerificationCodeRequest;
using client_server_protocol::SendEmailAddressVerificationCodeResponse;

namespace network_message_processor_impl {

namespace {

constexpr int kTimeoutMillis = 15000;

} // namespace

SendEmailAddressVerificationCodeRequestHandler::SendEmailAddressVerificationCodeRequestHandler(
    const SendEmailAddressVerificationCodeRequest &request)
    : m_request(request)
{ }

SendEmailAddressVerificationCodeRequestHandler::~SendEmailAddressVerificationCodeRequestHandler()
    = default;

void SendEmailAddressVerificationCodeRequestHandler::start()
{
    using Error = SendEmailAddressVerificationCodeError;
    QTimer::singleShot(kTimeoutMillis, Qt::CoarseTimer, this,
                       [this] { answer(Error::TimedOut, QString()); });

    // Whatever a visitor types reaches a mail's headers and the SMTP
    // envelope: only a plain user name and one bare address go on.
    if (!UserNameInputValidator().validate(m_request.userName()).isAcceptable())
        return answer(Error::UnspecifiedError, QStringLiteral("Invalid user name"));
    if (!MailAddress(m_request.emailAddress()).isValidAddress())
        return answer(Error::UnspecifiedError, QStringLiteral("Invalid email address"));

    Engine *engine = server()->engine();
    const UserSelfRegistrationOptions registration
        = engine->serverPropertyEngine()->userSelfRegistrationOptions();
    if (!registration.isUserSelfRegistrationEnabled())
        return answer(Error::UserSelfRegistrationDisabled, QString());
    if (!registration.isEmailVerificationRequired())
        return answer(Error::EmailAddressVerificationDisabled, QString());
    if (!engine->userEngine()->findUserByUserName(m_request.userName()).isNull())
        return answer(Error::UsernameIsAlreadyInUse, QString());
    if (!engine->userEngine()->findUserByEmailAddress(m_request.emailAddress()).isNull())
        return answer(Error::EmailAddressIsAlreadyInUse, QString());
    const SmtpServerOptions smtp = engine->serverPropertyEngine()->smtpServerOptions();
    if (smtp.isNull())
        return answer(Error::InvalidSmtpServerOptions, QString());

    const MailAddress sender(smtp.senderEmail(),
                             smtp.senderDisplayName().isEmpty() ? QStringLiteral("Quorix Server")
                                                                : smtp.senderDisplayName());
    const MailAddress recipient(m_request.emailAddress(), m_request.userName());
    const EmailAddressVerificationData data
        = EmailAddressVerificationDataPool::instance(server())->createVerificationData(
            m_request.userName(), m_request.emailAddress());
    const MailMessage message(
        sender, {recipient}, QStringLiteral("Email Address Verification Code"),
        QStringLiteral("Your verification code is: ") + data.verificationCode(),
        MailMessage::PlainText);

    // The stored transport security applies: implicit TLS when chosen, else
    // STARTTLS, in clear only when the options allow it.
    const SmtpClientConfig config(
        smtp.smtpServerHost(), smtp.smtpServerPort(), smtp.userName(), smtp.password(),
        smtp.useSmtpsProtocol() ? SmtpClientConfig::Smtps : SmtpClientConfig::Smtp,
        smtp.isUnencryptedSmtpConnectionAllowed());
    SmtpClient *client = SmtpClient::create(config, QString(), this);
    connect(client, &SmtpClient::mailMessageSendingFinished, this,
            &SendEmailAddressVerificationCodeRequestHandler::onMailMessageSendingFinished);
    if (!client->send(message, QString()))
        answer(Error::EmailSendingError, QStringLiteral("SmtpClient::send failed"));
}

void SendEmailAddressVerificationCodeRequestHandler::onMailMessageSendingFinished(
    const QString &mailTag, SmtpClientError error)
{
    Q_UNUSED(mailTag);
    if (error == SmtpClientError::NoError) {
        answer(SendEmailAddressVerificationCodeError::NoError, QString());
        return;
    }
    answer(SendEmailAddressVerificationCodeError::EmailSendingError,
           QStringLiteral("SmtpClient::ErrorCode: ") + QString::number(error.value()));
}

void SendEmailAddressVerificationCodeRequestHandler::answer(
    SendEmailAddressVerificationCodeError error, const QString &errorString)
{
    if (m_isAnswered)
        return;
    m_isAnswered = true;
    finalize(
        new SendEmailAddressVerificationCodeResponse(m_request.requestId(), error, errorString));
}

} // namespace network_message_processor_impl
