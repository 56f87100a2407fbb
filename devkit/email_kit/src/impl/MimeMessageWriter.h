#pragma once

#include "MailMessage.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace email_kit_impl {

// The bytes of a mail as it goes after DATA.
class MimeMessageWriter
{
public:
    // Headers and a base64 body; false for a message that is not valid. The
    // result has CRLF line ends only and no line over 998 bytes.
    static bool write(const MailMessage &message, const QDateTime &date, QByteArray *out);
    // Header text as is when it is short printable ASCII, else as UTF-8
    // encoded words, several folded lines when long.
    static QByteArray encodeHeaderText(const QString &text);
    // Lines end in CRLF (bare CR and LF become CRLF), a leading dot is
    // doubled, and the terminating "." line follows, so nothing in data can
    // end the DATA early.
    static QByteArray dotStuffed(const QByteArray &data);
};

} // namespace email_kit_impl
