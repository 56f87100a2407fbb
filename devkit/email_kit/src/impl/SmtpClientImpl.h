#pragma once

#include "SmtpClient.h"
#include "impl/SmtpReplyReader.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QQueue>
#include <QSet>
#include <QSslSocket>
#include <QTimer>

namespace email_kit_impl {

class SmtpClientImpl : public SmtpClient
{
    Q_OBJECT
public:
    SmtpClientImpl(const SmtpClientConfig &config, QObject *parent);
    ~SmtpClientImpl() override;

    bool send(const MailMessage &message, const QString &mailTag) override;

private:
    enum class Step {
        Idle,
        Connecting,
        Greeting,
        Ehlo,
        StartTls,
        Handshake,
        EhloAfterTls,
        AuthPlain,
        AuthLoginUser,
        AuthLoginPassword,
        AuthLoginDone,
        MailFrom,
        RcptTo,
        Data,
        DataBody,
        Quit,
    };

    struct Queued
    {
        MailMessage message;
        QString tag;
        QByteArray data;
    };

    void startNext();
    void onConnected();
    void onEncrypted();
    void onReadyRead();
    void onSocketError();
    void onTimeout();
    void onReply(const SmtpReply &reply);
    void afterEhlo(const SmtpReply &reply);
    void authenticate();
    void sendMailFrom();
    void sendCommand(const QByteArray &line, Step next);
    void finish(SmtpClientError error);
    bool isEncrypted() const;

    SmtpClientConfig m_config;
    QQueue<Queued> m_queue;
    QSslSocket *m_socket = nullptr;
    QTimer m_timer;
    SmtpReplyReader m_reader;
    Step m_step = Step::Idle;
    QSet<QByteArray> m_capabilities;
    qsizetype m_nextRecipient = 0;
    bool m_isFinishing = false;
};

} // namespace email_kit_impl
