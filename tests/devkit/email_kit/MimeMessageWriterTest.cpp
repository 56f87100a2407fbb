/*
 * These tests check the bytes that MimeMessageWriter produces and the way SmtpReplyReader cuts a
 * byte stream into replies, without a socket. The writer tests build a message, write it to a byte
 * array and take that output apart again with headerValue() and decodeHeader(), so they compare
 * meaning and not one exact encoding. The reader tests append raw bytes, take one reply and look
 * at its status, code and lines. Tables of named rows hold the edge cases.
 */
#include "impl/MimeMessageWriter.h"
#include "impl/SmtpReplyReader.h"

#include <QDateTime>

#include <gtest/gtest.h>

using email_kit_impl::MimeMessageWriter;
using email_kit_impl::SmtpReply;
using email_kit_impl::SmtpReplyReader;

namespace {

// The sender's address and the recipient's name are fixed and harmless, so a refused message can
// be blamed on the one argument that a row varies.
MailMessage messageWith(const QString &subject, const QString &senderName,
                        const QString &recipientAddress,
                        const QString &body = QStringLiteral("hello"))
{
    return MailMessage(MailAddress(QStringLiteral("server@example.org"), senderName),
                       {MailAddress(recipientAddress, QStringLiteral("Bob"))}, subject, body);
}

// Decodes the encoded words of a header value written by the writer.
QString decodeHeader(const QByteArray &value)
{
    // Bytes of all encoded words are joined before they are decoded, and the blanks between such
    // words are dropped, as mail readers do. If there is at least one encoded word with content,
    // plain words are left out of the result, so a header mixing both does not compare equal to
    // its full text.
    QByteArray utf8;
    QByteArray plain;
    for (const QByteArray &piece : value.split(' ')) {
        QByteArray word = piece.trimmed();
        // The prefix takes 10 bytes and the suffix 2, hence mid(10, size - 12). For
        // "=?UTF-8?B?SGk=?=", which has 16 bytes, that cuts out the 4 bytes "SGk=", which decode
        // to "Hi".
        if (word.startsWith("=?UTF-8?B?") && word.endsWith("?="))
            utf8 += QByteArray::fromBase64(word.mid(10, word.size() - 12));
        else if (!word.isEmpty())
            plain += (plain.isEmpty() ? "" : " ") + word;
    }
    return utf8.isEmpty() ? QString::fromLatin1(plain) : QString::fromUtf8(utf8);
}

// Returns the unfolded value of the first header with this name, or an empty array if there is
// none. The name is matched with its exact case.
QByteArray headerValue(const QByteArray &data, const QByteArray &name)
{
    // The cut keeps the line end of the last header, so the search for "\r\n" in the loop below
    // finds an end for that line too. The body stays out, so text in it can't pass for a header.
    const QByteArray head = data.left(data.indexOf("\r\n\r\n") + 2);
    // A name counts only at the start of a line: either after a line end, where 2 skips the
    // "\r\n", or at the very start of the data.
    const qsizetype start = head.indexOf("\r\n" + name + ": ") >= 0
        ? head.indexOf("\r\n" + name + ": ") + 2
        : (head.startsWith(name + ": ") ? 0 : -1);
    if (start < 0)
        return QByteArray();
    QByteArray value;
    qsizetype pos = start + name.size() + 2;
    for (;;) {
        const qsizetype end = head.indexOf("\r\n", pos);
        value += head.mid(pos, end - pos);
        // A line that starts with a blank continues the value. The line end is dropped but the
        // blank stays, so "a\r\n b" gives "a b". The size check comes first, because after the
        // last header there is no byte to look at.
        if (end + 2 >= head.size() || head.at(end + 2) != ' ')
            break;
        pos = end + 2;
    }
    return value;
}

} // namespace

// A line break let through in a subject, name or address would start a new header or SMTP command
// of the sender's choosing. The writer must refuse the whole message by returning false; the rows
// expect no repaired output.
TEST(MimeMessageWriterTest, RefusesLineBreaksAndNulInHeaderFields)
{
    struct Case
    {
        const char *name;
        MailMessage message;
        bool ok;
    };
    const QString address = QStringLiteral("bob@example.org");
    // The NUL is added as a QChar, since a C string literal would end at it. The row without
    // recipients builds its message directly, because messageWith() puts one in.
    const Case cases[] = {
        {"clean", messageWith("Code", "Server", address), true},
        {"LF in subject", messageWith("Code\nBcc: eve@example.org", "Server", address), false},
        {"CR in subject", messageWith("Code\rX", "Server", address), false},
        {"NUL in subject", messageWith(QString("Code") + QChar(0) + "X", "Server", address), false},
        {"CRLF in display name", messageWith("Code", "Server\r\nBcc: eve@x.org", address), false},
        {"CRLF in address", messageWith("Code", "Server", "bob@x.org\r\nRCPT TO:<eve@x.org>"),
         false},
        {"blank in address", messageWith("Code", "Server", "bob @x.org"), false},
        {"angle bracket in address", messageWith("Code", "Server", "bob@x.org>"), false},
        {"two at signs", messageWith("Code", "Server", "bob@x@y.org"), false},
        {"no domain", messageWith("Code", "Server", "bob@"), false},
        {"no recipients",
         MailMessage(MailAddress("a@b.org"), {}, QStringLiteral("s"), QStringLiteral("b")), false},
        {"null", MailMessage(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray out;
        EXPECT_EQ(MimeMessageWriter::write(c.message, QDateTime::currentDateTimeUtc(), &out), c.ok);
    }
}

TEST(MimeMessageWriterTest, EncodesNonAsciiAndLongHeaderTextAsFoldedEncodedWords)
{
    // Each subject forces a different choice. The 300 accented letters are 600 bytes in UTF-8 and
    // need several encoded words. The text that already looks encoded must be encoded again, or a
    // reader would show "Hi" in its place. The 200 letters have no blank to fold at, so they fit
    // the line limit only as encoded words.
    const QString subjects[] = {
        QStringLiteral("Plain subject"),
        QString::fromUtf8("Bestätigungscode für Jürgen – 確認コード"),
        QString(300, QChar(0x00e9)),
        QStringLiteral("=?UTF-8?B?SGk=?= looks encoded"),
        QString(200, u'x'),
    };
    for (const QString &subject : subjects) {
        SCOPED_TRACE(subject.toStdString());
        QByteArray out;
        ASSERT_TRUE(MimeMessageWriter::write(
            messageWith(subject, QString::fromUtf8("Jürgen"), "bob@example.org"),
            QDateTime::currentDateTimeUtc(), &out));
        EXPECT_EQ(decodeHeader(headerValue(out, "Subject")), subject);
        for (const QByteArray &line : out.split('\n')) {
            // Splitting at '\n' leaves the '\r' on each line, so 79 here means 78 characters of
            // text.
            EXPECT_LE(line.size(), 79);
            // A '\r' may stand only at the end of a line, once; a stray one inside a line would
            // raise the count.
            EXPECT_EQ(line.count('\r'), line.endsWith('\r') ? 1 : 0);
        }
        EXPECT_TRUE(headerValue(out, "From").contains("=?UTF-8?B?"));
    }
}

TEST(MimeMessageWriterTest, BodyIsUtf8Base64OfTheChosenType)
{
    // The body mixes both kinds of line end, a lone dot and a non-ASCII letter. The round trip
    // must give it back exactly, so the writer may not normalise line ends before encoding.
    const QString body = QString::fromUtf8(".\r\nQUIT\r\n.line\nÄ");
    for (int type : {0, 1}) {
        QByteArray out;
        ASSERT_TRUE(MimeMessageWriter::write(
            MailMessage(MailAddress("a@b.org"), {MailAddress("c@d.org")}, "s", body, type),
            QDateTime::currentDateTimeUtc(), &out));
        EXPECT_EQ(headerValue(out, "Content-Type"),
                  type == 0 ? "text/plain; charset=utf-8" : "text/html; charset=utf-8");
        // Skips the 4 bytes of the blank line that ends the headers, then joins the wrapped base64
        // lines.
        const QByteArray encoded = out.mid(out.indexOf("\r\n\r\n") + 4).replace("\r\n", "");
        EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(encoded)), body);
    }
}

TEST(MimeMessageWriterTest, DotStuffingKeepsDataFromEndingEarly)
{
    struct Case
    {
        const char *name;
        QByteArray in;
        QByteArray out;
    };
    // The "bare LF" row shows all the steps: "a\n.\nb" gets full "\r\n" line ends, its lone dot is
    // doubled, the open last line is closed, and ".\r\n" ends the data. Empty input gets the final
    // dot line alone, with no blank line before it.
    const Case cases[] = {
        {"empty", "", ".\r\n"},
        {"plain line", "a\r\n", "a\r\n.\r\n"},
        {"no final line end", "a", "a\r\n.\r\n"},
        {"lone dot line", "a\r\n.\r\nMAIL FROM:<x>\r\n", "a\r\n..\r\nMAIL FROM:<x>\r\n.\r\n"},
        {"leading dot", ".x", "..x\r\n.\r\n"},
        {"bare LF", "a\n.\nb", "a\r\n..\r\nb\r\n.\r\n"},
        {"bare CR", "a\r.\rb", "a\r\n..\r\nb\r\n.\r\n"},
        {"inner dot untouched", "a.b\r\n", "a.b\r\n.\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MimeMessageWriter::dotStuffed(c.in), c.out);
    }
}

TEST(SmtpReplyReaderTest, CutsRepliesAndRefusesMalformedOnes)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        SmtpReplyReader::Status status;
        int code;
        int lines;
    };
    // Bytes that may still become a reply give NeedMoreData, such as "25" without a line end. The
    // same "25" with a line end is Malformed. The 5000 digits have no line end either, yet must be
    // refused, so that a peer can't make the reader buffer without limit.
    const Case cases[] = {
        {"one line", "220 ready\r\n", SmtpReplyReader::ReplyReady, 220, 1},
        {"bare code", "250\r\n", SmtpReplyReader::ReplyReady, 250, 1},
        {"multi line", "250-a\r\n250-b\r\n250 c\r\n", SmtpReplyReader::ReplyReady, 250, 3},
        {"LF only", "250-a\n250 b\n", SmtpReplyReader::ReplyReady, 250, 2},
        {"unfinished", "250-a\r\n250-b\r\n", SmtpReplyReader::NeedMoreData, 0, 0},
        {"partial line", "25", SmtpReplyReader::NeedMoreData, 0, 0},
        {"code changes", "250-a\r\n251 b\r\n", SmtpReplyReader::Malformed, 0, 0},
        {"letters", "2x0 a\r\n", SmtpReplyReader::Malformed, 0, 0},
        {"bad separator", "250_a\r\n", SmtpReplyReader::Malformed, 0, 0},
        {"code 100", "100 a\r\n", SmtpReplyReader::Malformed, 0, 0},
        {"too short", "25\r\n", SmtpReplyReader::Malformed, 0, 0},
        {"endless line", QByteArray(5000, '2'), SmtpReplyReader::Malformed, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SmtpReplyReader reader;
        reader.append(c.bytes);
        SmtpReply reply;
        ASSERT_EQ(reader.takeReply(&reply), c.status);
        // The code and line count of the other rows are mere fillers and aren't compared.
        if (c.status == SmtpReplyReader::ReplyReady) {
            EXPECT_EQ(reply.code, c.code);
            EXPECT_EQ(reply.lines.size(), c.lines);
        }
    }
}

TEST(SmtpReplyReaderTest, ReadsEhloCapabilitiesInAnyCase)
{
    SmtpReplyReader reader;
    reader.append(
        "250-mail.example.org\r\n250-starttls\r\n250-AUTH login Plain\r\n250 SIZE 100\r\n");
    SmtpReply reply;
    ASSERT_EQ(reader.takeReply(&reply), SmtpReplyReader::ReplyReady);
    // Keywords come out in upper case whatever the server sent. The AUTH line gives one entry per
    // mechanism, "login Plain" becoming AUTH=LOGIN and AUTH=PLAIN, while the parameter of SIZE is
    // cut off.
    const QSet<QByteArray> capabilities = SmtpReplyReader::capabilities(reply);
    EXPECT_TRUE(capabilities.contains("STARTTLS"));
    EXPECT_TRUE(capabilities.contains("AUTH=LOGIN"));
    EXPECT_TRUE(capabilities.contains("AUTH=PLAIN"));
    EXPECT_TRUE(capabilities.contains("SIZE"));
    // The greeting line names the host; it is no capability.
    EXPECT_FALSE(capabilities.contains("MAIL.EXAMPLE.ORG"));
}
