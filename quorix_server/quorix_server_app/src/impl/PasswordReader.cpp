#include "impl/PasswordReader.h"

#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace quorix_server_app_impl {

namespace {

// Restores the terminal however the read ends.
class EchoOff
{
public:
    EchoOff()
    {
        if (!::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &m_saved) != 0)
            return;
        termios quiet = m_saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL;
        m_isActive = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff()
    {
        if (m_isActive)
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
    }
    EchoOff(const EchoOff &) = delete;
    EchoOff &operator=(const EchoOff &) = delete;

private:
    termios m_saved {};
    bool m_isActive = false;
};

} // namespace

bool PasswordReader::readLine(const QString &prompt, QString *password)
{
    if (::isatty(STDIN_FILENO)) {
        std::fputs(prompt.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
    }
    QByteArray line;
    bool sawAnything = false;
    {
        EchoOff echoOff;
        // Byte by byte from the descriptor: nothing after the line is taken
        // from standard input, and no stdio buffer keeps a copy.
        char c = 0;
        for (;;) {
            const ssize_t count = ::read(STDIN_FILENO, &c, 1);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            sawAnything = true;
            if (c == '\n')
                break;
            line.append(c);
        }
    }
    if (line.endsWith('\r'))
        line.chop(1);
    *password = QString::fromUtf8(line);
    line.fill('\0');
    return sawAnything;
}

} // namespace quorix_server_app_impl
