#include "MailMessage.h"

MailMessage::MailMessage(const MailAddress &sender, const QList<MailAddress> &recipients,
                         const QString &subject, const QString &body, int bodyType)
    : m_isNull(false)
    , m_sender(sender)
    , m_recipients(recipients)
    , m_subject(subject)
    , m_body(body)
    , m_bodyType(bodyType)
{ }

bool MailMessage::isValid() const
{
    if (m_isNull || m_recipients.isEmpty())
        return false;
    if (m_bodyType != PlainText && m_bodyType != Html)
        return false;
    if (!m_sender.isValidAddress() || !m_sender.isValidDisplayName())
        return false;
    for (const MailAddress &recipient : m_recipients) {
        if (!recipient.isValidAddress() || !recipient.isValidDisplayName())
            return false;
    }
    for (QChar c : m_subject) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            return false;
    }
    return true;
}
