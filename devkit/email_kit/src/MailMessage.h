#pragma once

#include "MailAddress.h"

#include <QList>
#include <QString>

// One mail of UTF-8 text: plain (body type 0) or HTML (body type 1).
class MailMessage
{
public:
    enum BodyType {
        PlainText = 0,
        Html = 1,
    };

    MailMessage() = default;
    MailMessage(const MailAddress &sender, const QList<MailAddress> &recipients,
                const QString &subject, const QString &body, int bodyType = PlainText);

    bool isNull() const { return m_isNull; }
    const MailAddress &sender() const { return m_sender; }
    const QList<MailAddress> &recipients() const { return m_recipients; }
    const QString &subject() const { return m_subject; }
    const QString &body() const { return m_body; }
    int bodyType() const { return m_bodyType; }

    // True when every address is fit for the envelope and no display name or
    // subject holds CR, LF or NUL, so that nothing here can add a header.
    bool isValid() const;

private:
    bool m_isNull = true;
    MailAddress m_sender;
    QList<MailAddress> m_recipients;
    QString m_subject;
    QString m_body;
    int m_bodyType = PlainText;
};
