#include "MimeMessageWriter.h"

#include <QLocale>

namespace email_kit_impl {

namespace {

constexpr int MaxPlainHeaderText = 60;
// Bytes of UTF-8 per encoded word; its base64 form stays within one line.
constexpr int EncodedWordBytes = 42;

bool isPlainHeaderText(const QString &text)
{
    if (text.size() > MaxPlainHeaderText)
        return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u >= 0x7f)
            return false;
    }
    // Encoded-word look-alikes are encoded too, so readers show them as typed.
    return !text.contains(QStringLiteral("=?"));
}

bool isAtomText(const QString &text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')
            || (u >= u'0' && u <= u'9') || u == u' ' || u == u'-' || u == u'_' || u == u'.'
            || u == u'!' || u == u'#' || u == u'$' || u == u'%' || u == u'&' || u == u'\''
            || u == u'*' || u == u'+' || u == u'/' || u == u'=' || u == u'?' || u == u'^'
            || u == u'`' || u == u'{' || u == u'|' || u == u'}' || u == u'~';
        if (!ok)
            return false;
    }
    return true;
}

// A display name as a phrase: atoms as they are, other printable ASCII
// quoted, anything else encoded.
QByteArray encodeDisplayName(const QString &name)
{
    if (isPlainHeaderText(name)) {
        if (isAtomText(name) && !name.contains(u'.'))
            return name.toLatin1();
        QByteArray quoted = "\"";
        for (QChar c : name) {
            if (c == u'"' || c == u'\\')
                quoted.append('\\');
            quoted.append(char(c.unicode()));
        }
        quoted.append('"');
        return quoted;
    }
    return MimeMessageWriter::encodeHeaderText(name);
}

QByteArray addressHeader(const MailAddress &address)
{
    const QByteArray bare = "<" + address.address().toLatin1() + ">";
    if (address.displayName().isEmpty())
        return bare;
    return encodeDisplayName(address.displayName()) + "\r\n " + bare;
}

} // namespace

QByteArray MimeMessageWriter::encodeHeaderText(const QString &text)
{
    if (isPlainHeaderText(text))
        return text.toLatin1();
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    qsizetype start = 0;
    while (start < utf8.size()) {
        qsizetype end = qMin(start + EncodedWordBytes, utf8.size());
        // Never split a character: back off continuation bytes.
        while (end < utf8.size() && end > start + 1 && (uchar(utf8.at(end)) & 0xC0) == 0x80)
            --end;
        if (!out.isEmpty())
            out.append("\r\n ");
        out.append("=?UTF-8?B?" + utf8.mid(start, end - start).toBase64() + "?=");
        start = end;
    }
    return out;
}

bool MimeMessageWriter::write(const MailMessage &message, const QDateTime &date, QByteArray *out)
{
    if (!message.isValid())
        return false;
    QByteArray data;
    data.append("From: " + addressHeader(message.sender()) + "\r\n");
    data.append("To: ");
    for (qsizetype i = 0; i < message.recipients().size(); ++i) {
        if (i > 0)
            data.append(",\r\n ");
        data.append(addressHeader(message.recipients().at(i)));
    }
    data.append("\r\n");
    data.append("Subject: " + encodeHeaderText(message.subject()) + "\r\n");
    data.append("Date: "
                + QLocale::c()
                      .toString(date.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss +0000"))
                      .toLatin1()
                + "\r\n");
    data.append("MIME-Version: 1.0\r\n");
    data.append(message.bodyType() == MailMessage::Html
                    ? "Content-Type: text/html; charset=utf-8\r\n"
                    : "Content-Type: text/plain; charset=utf-8\r\n");
    data.append("Content-Transfer-Encoding: base64\r\n\r\n");
    const QByteArray body = message.body().toUtf8().toBase64();
    for (qsizetype i = 0; i < body.size(); i += 76)
        data.append(body.mid(i, 76) + "\r\n");
    *out = data;
    return true;
}

QByteArray MimeMessageWriter::dotStuffed(const QByteArray &data)
{
    QByteArray out;
    out.reserve(data.size() + data.size() / 64 + 8);
    bool atLineStart = true;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char c = data.at(i);
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < data.size() && data.at(i + 1) == '\n')
                ++i;
            out.append("\r\n");
            atLineStart = true;
            continue;
        }
        if (atLineStart && c == '.')
            out.append('.');
        out.append(c);
        atLineStart = false;
    }
    if (!atLineStart)
        out.append("\r\n");
    out.append(".\r\n");
    return out;
}

} // namespace email_kit_impl
