#pragma once

#include <QByteArray>

#include "NetworkMessage.h"

namespace tcp_connection_impl {

// The frame that carries a message to a client. A client refuses a frame
// whose data pass the stream's limit and never gets a usable answer from
// it, so such a message is not written: a response gives way to the error
// answer of its request (or, when its class carries no error, to a server
// error event), anything else is dropped; either is logged. Null when
// nothing is to be sent.
QByteArray sendableFrame(const client_server_protocol::NetworkMessage &message);

} // namespace tcp_connection_impl
