#include "SmtpClientImpl.h"

#include "impl/MimeMessageWriter.h"

#include <QDateTime>
#include <QHostInfo>

#include <cctype>

namespace email_kit_impl {

namespace {

QByteArray ehloCommand()
{
    // The greeting names this host; a name unfit for the command line is
    // replaced, as servers only log it.
    QByteArray name = QHostInfo::localHostName().toLatin1();
    for (char c : name) {
        if (!(std::isalnum(uchar(c)) || c == '-' || c == '.')) {
            name.clear();
            break;
        }
    }
    return "EHLO " + (name.isEmpty() ? QByteArray("localhost") : name);
}

bool isPositive(const SmtpReply &reply)
{
    return reply.code >= 200 && reply.code < 400;
}

} // namespace

SmtpClientImpl::SmtpClientImpl(const SmtpClientConfig &config, QObject *parent)
    : SmtpClient(parent)
    , m_config(config)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SmtpClientImpl::onTimeout);
}

SmtpClientImpl::~SmtpClientImpl() = default;

bool SmtpClientImpl::send(const MailMessage &message, const QString &mailTag)
{
    if (m_config.isNull() || message.isNull())
        return false;
    Queued queued {message, mailTag, QByteArray()};
    if (!MimeMessageWriter::write(message, QDateTime::currentDateTimeUtc(), &queued.data))
        return false;
    queued.data = MimeMessageWriter::dotStuffed(queued.data);
    m_queue.enqueue(queued);
    if (m_step == Step::Idle && m_queue.size() == 1)
        QTimer::singleShot(0, this, &SmtpClientImpl::startNext);
    return true;
}

void SmtpClientImpl::startNext()
{
    if (m_step != Step::Idle || m_queue.isEmpty())
        return;
    m_reader.clear();
    m_capabilities.clear();
    m_nextRecipient = 0;
    m_isFinishing = false;
    // A fresh socket per mail: a failed one may have left TLS or the
    // dialogue in any state.
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
    m_socket = new QSslSocket(this);
    m_socket->setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_socket->setPeerVerifyName(m_config.host());
    connect(m_socket, &QSslSocket::connected, this, &SmtpClientImpl::onConnected);
    connect(m_socket, &QSslSocket::encrypted, this, &SmtpClientImpl::onEncrypted);
    connect(m_socket, &QSslSocket::readyRead, this, &SmtpClientImpl::onReadyRead);
    connect(m_socket, &QSslSocket::errorOccurred, this, &SmtpClientImpl::onSocketError);
    connect(m_socket, &QSslSocket::sslErrors, this, &SmtpClientImpl::onSocketError);
    m_step = Step::Connecting;
    m_timer.start(m_config.responseTimeoutMillis());
    if (m_config.connectionType() == SmtpClientConfig::Smtps)
        m_socket->connectToHostEncrypted(m_config.host(), quint16(m_config.port()));
    else
        m_socket->connectToHost(m_config.host(), quint16(m_config.port()));
}

void SmtpClientImpl::onConnected()
{
    if (m_config.connectionType() == SmtpClientConfig::Smtps)
        return; // the greeting is awaited once the handshake is done
    m_step = Step::Greeting;
    m_timer.start(m_config.responseTimeoutMillis());
}

void SmtpClientImpl::onEncrypted()
{
    if (m_step == Step::Connecting) {
        m_step = Step::Greeting;
        m_timer.start(m_config.responseTimeoutMillis());
    } else if (m_step == Step::Handshake) {
        sendCommand(ehloCommand(), Step::EhloAfterTls);
    }
    onReadyRead();
}

void SmtpClientImpl::onReadyRead()
{
    if (!m_socket)
        return;
    // Bytes before the handshake ends are not part of the dialogue.
    if (m_step == Step::Handshake || m_step == Step::Connecting)
        return;
    m_reader.append(m_socket->readAll());
    while (m_step != Step::Idle && !m_isFinishing) {
        SmtpReply reply;
        const SmtpReplyReader::Status status = m_reader.takeReply(&reply);
        if (status == SmtpReplyReader::NeedMoreData)
            return;
        if (status == SmtpReplyReader::Malformed) {
            finish(SmtpClientError::SmtpServerError);
            return;
        }
        // A receiver of the outcome may delete the client right away.
        QPointer<SmtpClientImpl> alive(this);
        onReply(reply);
        if (!alive)
            return;
        // Replies queued ahead of the TLS upgrade would be trusted clear text.
        if (m_step == Step::Handshake) {
            if (m_reader.hasBufferedData())
                finish(SmtpClientError::ConnectionError);
            return;
        }
    }
}

void SmtpClientImpl::onSocketError()
{
    if (m_step == Step::Idle || m_isFinishing)
        return;
    // A server closing after our QUIT has already taken the mail.
    if (m_step == Step::Quit) {
        finish(SmtpClientError::NoError);
        return;
    }
    finish(SmtpClientError::ConnectionError);
}

void SmtpClientImpl::onTimeout()
{
    if (m_step == Step::Quit) {
        finish(SmtpClientError::NoError);
        return;
    }
    finish(SmtpClientError::ConnectionError);
}

void SmtpClientImpl::sendCommand(const QByteArray &line, Step next)
{
    m_step = next;
    m_timer.start(m_config.responseTimeoutMillis());
    m_socket->write(line + "\r\n");
}

void SmtpClientImpl::onReply(const SmtpReply &reply)
{
    switch (m_step) {
    case Step::Greeting:
        if (reply.code != 220)
            return finish(SmtpClientError::SmtpServerError);
        return sendCommand(ehloCommand(), Step::Ehlo);
    case Step::Ehlo:
    case Step::EhloAfterTls:
        if (reply.code != 250)
            return finish(SmtpClientError::SmtpServerError);
        return afterEhlo(reply);
    case Step::StartTls:
        if (reply.code != 220)
            return finish(SmtpClientError::ConnectionError);
        m_step = Step::Handshake;
        m_timer.start(m_config.responseTimeoutMillis());
        m_socket->startClientEncryption();
        return;
    case Step::AuthPlain:
    case Step::AuthLoginDone:
        if (reply.code != 235)
            return finish(SmtpClientError::AuthError);
        return sendMailFrom();
    case Step::AuthLoginUser:
        if (reply.code != 334)
            return finish(SmtpClientError::AuthError);
        return sendCommand(m_config.userName().toUtf8().toBase64(), Step::AuthLoginPassword);
    case Step::AuthLoginPassword:
        if (reply.code != 334)
            return finish(SmtpClientError::AuthError);
        return sendCommand(m_config.password().toUtf8().toBase64(), Step::AuthLoginDone);
    case Step::MailFrom:
        if (!isPositive(reply))
            return finish(SmtpClientError::SmtpServerError);
        [[fallthrough]];
    case Step::RcptTo: {
        if (m_step == Step::RcptTo && !isPositive(reply))
            return finish(SmtpClientError::SmtpServerError);
        const QList<MailAddress> &recipients = m_queue.head().message.recipients();
        if (m_nextRecipient < recipients.size()) {
            const QByteArray address = recipients.at(m_nextRecipient++).address().toLatin1();
            return sendCommand("RCPT TO:<" + address + ">", Step::RcptTo);
        }
        return sendCommand("DATA", Step::Data);
    }
    case Step::Data:
        if (reply.code != 354)
            return finish(SmtpClientError::SmtpServerError);
        m_step = Step::DataBody;
        m_timer.start(m_config.responseTimeoutMillis());
        m_socket->write(m_queue.head().data);
        return;
    case Step::DataBody:
        if (reply.code != 250)
            return finish(SmtpClientError::SmtpServerError);
        return sendCommand("QUIT", Step::Quit);
    case Step::Quit:
        return finish(SmtpClientError::NoError);
    case Step::Idle:
    case Step::Connecting:
    case Step::Handshake:
        return finish(SmtpClientError::InconsistentStateError);
    }
}

void SmtpClientImpl::afterEhlo(const SmtpReply &reply)
{
    m_capabilities = SmtpReplyReader::capabilities(reply);
    if (!isEncrypted()) {
        if (m_capabilities.contains("STARTTLS"))
            return sendCommand("STARTTLS", Step::StartTls);
        // Without the upgrade nothing, least of all the password, may go
        // out in clear unless the options allow an unencrypted connection.
        if (!m_config.isUnencryptedConnectionAllowed())
            return finish(SmtpClientError::ConnectionError);
    }
    authenticate();
}

void SmtpClientImpl::authenticate()
{
    if (m_config.userName().isEmpty())
        return sendMailFrom();
    if (m_capabilities.contains("AUTH=PLAIN")) {
        const QByteArray token
            = '\0' + m_config.userName().toUtf8() + '\0' + m_config.password().toUtf8();
        return sendCommand("AUTH PLAIN " + token.toBase64(), Step::AuthPlain);
    }
    if (m_capabilities.contains("AUTH=LOGIN"))
        return sendCommand("AUTH LOGIN", Step::AuthLoginUser);
    finish(SmtpClientError::AuthError);
}

void SmtpClientImpl::sendMailFrom()
{
    const QByteArray sender = m_queue.head().message.sender().address().toLatin1();
    sendCommand("MAIL FROM:<" + sender + ">", Step::MailFrom);
}

bool SmtpClientImpl::isEncrypted() const
{
    return m_socket && m_socket->isEncrypted();
}

void SmtpClientImpl::finish(SmtpClientError error)
{
    if (m_step == Step::Idle || m_queue.isEmpty())
        return;
    m_isFinishing = true;
    m_timer.stop();
    const Queued done = m_queue.dequeue();
    m_step = Step::Idle;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    if (!m_queue.isEmpty())
        QTimer::singleShot(0, this, &SmtpClientImpl::startNext);
    QPointer<SmtpClientImpl> alive(this);
    emit mailMessageSendingFinished(done.tag, error);
    if (alive)
        m_isFinishing = false;
}

} // namespace email_kit_impl
