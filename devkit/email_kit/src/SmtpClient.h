#pragma once

#include "MailMessage.h"
#include "SmtpClientConfig.h"
#include "SmtpClientError.h"

#include <QObject>
#include <QString>

// Sends queued mails one after another over SMTP.
class SmtpClient : public QObject
{
    Q_OBJECT
public:
    // A new client owned by parent. A non-empty session name would name a
    // backup file of unsent mails; none is kept.
    static SmtpClient *create(const SmtpClientConfig &config, const QString &sessionName,
                              QObject *parent);

    // Queues the message; false when it is refused at once (null or invalid
    // message, null configuration), and then no outcome follows for it.
    virtual bool send(const MailMessage &message, const QString &mailTag) = 0;

signals:
    // Once per queued message, when it has been sent or has failed.
    void mailMessageSendingFinished(QString mailTag, SmtpClientError error);

protected:
    explicit SmtpClient(QObject *parent = nullptr);
};
