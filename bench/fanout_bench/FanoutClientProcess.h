#pragma once

#include <QString>

// The client side of the fan-out benchmark, run as a child process of the
// benchmark program: arguments after the mode flag are the server's port,
// the reference writer's port, the first user's number, the number of
// users and the source address index.
//
// Each user logs in once to the server over TLS, and as many plain TLS
// connections go to the reference writer. The child then counts the
// TextMessageCreatedEvent frames of both sets and writes the two counts to
// its standard output every 10 ms; it ends when its standard input closes.
int runFanoutClient(int argc, char **argv);

namespace fanout_bench {

inline constexpr const char *kClientModeFlag = "--fanout-client";

QString userName(int number);
QString password();

} // namespace fanout_bench
