#include "SocketBufferBlocks.h"

#include <QSslSocket>
#include <QTcpSocket>

// Qt offers no setting for how its device buffers keep memory, so this reaches
// into QIODevice's private part. The private headers come from the same
// distribution package version as the Qt library the program links against,
// which is what makes their layout the one the library was built with.
#include <QtCore/private/qiodevice_p.h>

namespace qtaux_network_impl {

namespace {

QIODevicePrivate *devicePrivate(QIODevice *device)
{
    return static_cast<QIODevicePrivate *>(QObjectPrivate::get(device));
}

// A buffer keeps its drained block only while the block is no larger than
// the buffer's basic block size. With a basic size of one byte each block is
// allocated to the size asked for and freed once read. A size of zero would
// not do: the device takes a zero write chunk size as "no write buffer",
// which a socket relies on.
constexpr int kBasicBlockSize = 1;

void setBasicBlockSize(QIODevice *device)
{
    QIODevicePrivate *d = devicePrivate(device);
    for (QRingBuffer &buffer : d->readBuffers)
        buffer.setChunkSize(kBasicBlockSize);
    for (QRingBuffer &buffer : d->writeBuffers)
        buffer.setChunkSize(kBasicBlockSize);
}

// Two single bytes land in one block only when the first went into a block
// with room to spare: one kept from earlier use or of the basic block size.
bool bufferHoldsBlock(QRingBuffer &buffer)
{
    if (!buffer.isEmpty())
        return true;
    buffer.append("x", 1);
    buffer.append("y", 1);
    const bool contiguous = buffer.nextDataBlockSize() == 2;
    buffer.clear();
    return contiguous;
}

} // namespace

void SocketBufferBlocks::freeWhenDrained(QSslSocket *socket)
{
    setBasicBlockSize(socket);
    if (auto *plain = socket->findChild<QTcpSocket *>(QString(), Qt::FindDirectChildrenOnly))
        setBasicBlockSize(plain);
}

bool SocketBufferBlocks::holdsBlock(QIODevice *device)
{
    QIODevicePrivate *d = devicePrivate(device);
    bool holds = false;
    for (QRingBuffer &buffer : d->readBuffers)
        holds = bufferHoldsBlock(buffer) || holds;
    for (QRingBuffer &buffer : d->writeBuffers)
        holds = bufferHoldsBlock(buffer) || holds;
    return holds;
}

} // namespace qtaux_network_impl
