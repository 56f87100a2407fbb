#pragma once

class QIODevice;
class QSslSocket;

namespace qtaux_network_impl {

// Qt keeps the block of each socket buffer once it has drained, so that the
// next bytes need no allocation: 32 KiB per write buffer and 16 KiB per read
// buffer, on the TLS socket and again on the plain socket under it. A server
// holding many mostly idle connections pays that for every one of them;
// here a drained block is freed instead.
class SocketBufferBlocks
{
public:
    // Makes every read and write buffer of the socket, and of the plain
    // socket it runs on, free its block once drained. Call it once the
    // socket is open: the buffers exist from then on.
    static void freeWhenDrained(QSslSocket *socket);

    // Whether a buffer of the device holds bytes or would reuse a block of
    // its own for the next ones. Finding out frees a kept block.
    static bool holdsBlock(QIODevice *device);
};

} // namespace qtaux_network_impl
