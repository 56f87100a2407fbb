#pragma once

#include <QByteArray>

#include "QuorixServerHealth.h"

namespace client_server_protocol {

// The server's health figures inside a payload: an ArgList of the fifteen
// figures, always all present; the value has no null form on the wire.
class ServerHealthSerializer
{
public:
    ServerHealthSerializer() = delete;

    // Changes out only when it returns true; what it reads is never null.
    static bool fromByteArray(const QByteArray &bytes, QuorixServerHealth *out);
    static QByteArray toByteArray(const QuorixServerHealth &health);
};

} // namespace client_server_protocol
