#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>

namespace email_kit_impl {

// One complete server reply: its three-digit code and the text of each line.
struct SmtpReply
{
    int code = 0;
    QList<QByteArray> lines;
};

// Cuts the bytes a server sends into complete replies ("250-a", "250 b").
class SmtpReplyReader
{
public:
    enum Status {
        NeedMoreData,
        ReplyReady,
        Malformed,
    };

    // Longest line kept while waiting for its end; servers stay far below.
    static constexpr int MaxLineLength = 4096;
    // Most lines in one reply.
    static constexpr int MaxLines = 256;

    void append(const QByteArray &data) { m_buffer.append(data); }
    // Takes the next complete reply out of the buffer.
    Status takeReply(SmtpReply *reply);
    void clear();
    bool hasBufferedData() const { return !m_buffer.isEmpty(); }

    // Upper-case keywords of an EHLO reply (its lines after the first) with
    // the upper-case parameters of AUTH folded in as "AUTH=PLAIN" and so on.
    static QSet<QByteArray> capabilities(const SmtpReply &ehloReply);

private:
    QByteArray m_buffer;
    SmtpReply m_pending;
};

} // namespace email_kit_impl
