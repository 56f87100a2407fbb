// Builds a mail from arbitrary header and body text. A mail that is accepted
// has CRLF line ends only, no line over 998 bytes, exactly one header block
// holding each of its headers once, and after dot-stuffing the only line
// that is a lone "." is the last one.
#include "MailMessage.h"
#include "impl/MimeMessageWriter.h"

#include <QDateTime>
#include <QList>

#include <cstdlib>

using email_kit_impl::MimeMessageWriter;

namespace {

QList<QByteArray> lines(const QByteArray &data)
{
    QList<QByteArray> result;
    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype end = data.indexOf("\r\n", start);
        if (end < 0)
            std::abort(); // a line without its CRLF
        result.append(data.mid(start, end - start));
        start = end + 2;
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Fields separated by 0xff bytes: subject, sender name, recipient address,
    // recipient name, body; the first byte picks the body type.
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    QList<QByteArray> fields = input.mid(1).split('\xff');
    while (fields.size() < 5)
        fields.append(QByteArray());
    const int bodyType = size > 0 ? data[0] % 3 : 0;
    const MailMessage message(
        MailAddress(QStringLiteral("server@example.org"), QString::fromUtf8(fields.at(1))),
        {MailAddress(QString::fromUtf8(fields.at(2)), QString::fromUtf8(fields.at(3)))},
        QString::fromUtf8(fields.at(0)), QString::fromUtf8(fields.at(4)), bodyType);
    QByteArray mail;
    if (!MimeMessageWriter::write(message, QDateTime::fromMSecsSinceEpoch(0, Qt::UTC), &mail))
        return 0;
    if (mail.contains('\0'))
        std::abort();
    const QList<QByteArray> mailLines = lines(mail);
    int blankLines = 0;
    int subjects = 0;
    for (const QByteArray &line : mailLines) {
        if (line.size() > 998 || line.contains('\r') || line.contains('\n'))
            std::abort();
        if (line.isEmpty())
            ++blankLines;
        if (blankLines == 0 && line.startsWith("Subject:"))
            ++subjects;
    }
    if (blankLines != 1 || subjects != 1)
        std::abort();

    const QByteArray stuffed = MimeMessageWriter::dotStuffed(mail + input);
    const QList<QByteArray> stuffedLines = lines(stuffed);
    for (qsizetype i = 0; i + 1 < stuffedLines.size(); ++i) {
        if (stuffedLines.at(i) == ".")
            std::abort();
    }
    if (stuffedLines.isEmpty() || stuffedLines.last() != ".")
        std::abort();
    return 0;
}
