#pragma once

#include <QString>

class Engine;

namespace quorix_server_app_impl {

class CommandLineOptions;

// The administrator commands of the command line: creating an administrator
// and setting a user's password. Either writes its one change or nothing.
class AdministratorCommand
{
public:
    // True when no command was asked for or the command succeeded; false
    // after logging why nothing was written. The password is never logged.
    static bool run(const CommandLineOptions &options, Engine *engine);

private:
    static bool createAdministrator(const CommandLineOptions &options, Engine *engine);
    static bool changePassword(const CommandLineOptions &options, Engine *engine);
    // The password from the command line, else one line of standard input;
    // false when it is not acceptable.
    static bool acceptablePassword(const CommandLineOptions &options, QString *password);
};

} // namespace quorix_server_app_impl
