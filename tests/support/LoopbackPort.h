#pragma once

#include <QtGlobal>

// A port of 127.0.0.1 that nothing listens on now, for a server a test
// starts or for a connection that must find nobody. It lies below the
// kernel's range of ephemeral ports: a port from that range, free when it
// was looked at, can become the local end of some other test's connection
// before the server binds it. 0 when none could be found.
quint16 freeLoopbackPort();
