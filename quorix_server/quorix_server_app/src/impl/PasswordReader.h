#pragma once

#include <QString>

namespace quorix_server_app_impl {

// Reads a password as one line of standard input, so that it never shows in
// the process list. On a terminal the typing is not echoed.
class PasswordReader
{
public:
    // False when standard input ended before anything was read.
    static bool readLine(const QString &prompt, QString *password);
};

} // namespace quorix_server_app_impl
