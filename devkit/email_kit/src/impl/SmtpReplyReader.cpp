#include "SmtpReplyReader.h"

namespace email_kit_impl {

SmtpReplyReader::Status SmtpReplyReader::takeReply(SmtpReply *reply)
{
    for (;;) {
        const qsizetype end = m_buffer.indexOf('\n');
        if (end < 0)
            return m_buffer.size() > MaxLineLength ? Malformed : NeedMoreData;
        if (end > MaxLineLength)
            return Malformed;
        QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() < 3)
            return Malformed;
        int code = 0;
        for (int i = 0; i < 3; ++i) {
            const char c = line.at(i);
            if (c < '0' || c > '9')
                return Malformed;
            code = code * 10 + (c - '0');
        }
        // Replies are 2xx to 5xx; anything else is not a server speaking SMTP.
        if (code < 200 || code > 599)
            return Malformed;
        const char separator = line.size() > 3 ? line.at(3) : ' ';
        if (separator != ' ' && separator != '-')
            return Malformed;
        if (!m_pending.lines.isEmpty() && m_pending.code != code)
            return Malformed;
        m_pending.code = code;
        m_pending.lines.append(line.mid(4));
        if (m_pending.lines.size() > MaxLines)
            return Malformed;
        if (separator == ' ') {
            *reply = m_pending;
            m_pending = SmtpReply();
            return ReplyReady;
        }
    }
}

void SmtpReplyReader::clear()
{
    m_buffer.clear();
    m_pending = SmtpReply();
}

QSet<QByteArray> SmtpReplyReader::capabilities(const SmtpReply &ehloReply)
{
    QSet<QByteArray> result;
    for (qsizetype i = 1; i < ehloReply.lines.size(); ++i) {
        const QList<QByteArray> words = ehloReply.lines.at(i).trimmed().toUpper().split(' ');
        if (words.isEmpty() || words.first().isEmpty())
            continue;
        result.insert(words.first());
        if (words.first() == "AUTH") {
            for (qsizetype w = 1; w < words.size(); ++w) {
                if (!words.at(w).isEmpty())
                    result.insert("AUTH=" + words.at(w));
            }
        }
    }
    return result;
}

} // namespace email_kit_impl
