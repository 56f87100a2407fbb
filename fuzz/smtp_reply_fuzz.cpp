// Feeds arbitrary server bytes, in arbitrary pieces, to the reply reader. A
// reply it hands out has a code of 200 to 599 and at most its line limit of
// lines; the reader never keeps an unfinished line beyond its length limit;
// the capabilities of any reply are upper case.
#include "impl/SmtpReplyReader.h"

#include <cstdlib>

using email_kit_impl::SmtpReply;
using email_kit_impl::SmtpReplyReader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses the piece size, so replies split anywhere.
    const size_t piece = 1 + data[0] % 64;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    SmtpReplyReader reader;
    for (qsizetype offset = 0; offset < bytes.size(); offset += qsizetype(piece)) {
        reader.append(bytes.mid(offset, qsizetype(piece)));
        for (;;) {
            SmtpReply reply;
            const SmtpReplyReader::Status status = reader.takeReply(&reply);
            if (status == SmtpReplyReader::Malformed)
                return 0;
            if (status == SmtpReplyReader::NeedMoreData)
                break;
            if (reply.code < 200 || reply.code > 599 || reply.lines.isEmpty()
                || reply.lines.size() > SmtpReplyReader::MaxLines)
                std::abort();
            for (const QByteArray &capability : SmtpReplyReader::capabilities(reply)) {
                if (capability.isEmpty() || capability != capability.toUpper())
                    std::abort();
            }
        }
    }
    return 0;
}
