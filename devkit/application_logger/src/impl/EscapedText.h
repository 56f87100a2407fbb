#pragma once

#include <QtGlobal>

namespace application_logger_impl {

// Qt's streams print string values escaped; inside a message the escapes of
// line breaks, tabs and quotes stand for the characters themselves. The
// escapes are replaced in one pass, in the order "\r\n", "\r", "\n", "\t",
// "\"" at each position, which gives what replacing them one kind after the
// other over the whole text gives: no replacement holds a backslash, so none
// can begin a later match.
//
// A break made from an escape is followed by a tab. The text after it, which
// may come from a peer, continues the record and can never pass for a
// record of its own in a log file.
//
// sink(const Char *, qsizetype) receives the result piece by piece.
template<typename Char, typename Sink>
void unescapeMessageText(const Char *text, qsizetype size, Sink &&sink)
{
    static constexpr Char kBreak[] = {Char('\r'), Char('\n'), Char('\t')};
    static constexpr Char kTab[] = {Char('\t')};
    static constexpr Char kQuote[] = {Char('"')};
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i + 1 < size) {
        if (text[i] != Char('\\')) {
            ++i;
            continue;
        }
        const Char next = text[i + 1];
        qsizetype consumed = 2;
        const Char *replacement = nullptr;
        qsizetype replacementSize = 0;
        if (next == Char('r')) {
            if (i + 3 < size && text[i + 2] == Char('\\') && text[i + 3] == Char('n'))
                consumed = 4;
            replacement = kBreak;
            replacementSize = 3;
        } else if (next == Char('n')) {
            replacement = kBreak;
            replacementSize = 3;
        } else if (next == Char('t')) {
            replacement = kTab;
            replacementSize = 1;
        } else if (next == Char('"')) {
            replacement = kQuote;
            replacementSize = 1;
        } else {
            ++i;
            continue;
        }
        sink(text + runStart, i - runStart);
        sink(replacement, replacementSize);
        i += consumed;
        runStart = i;
    }
    sink(text + runStart, size - runStart);
}

} // namespace application_logger_impl
