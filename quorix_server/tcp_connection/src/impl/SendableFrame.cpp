#include "impl/SendableFrame.h"

#include <QDebug>
#include <QtEndian>

#include <cstring>

#include "Response.h"
#include "ResponseError.h"
#include "ServerErrorEvent.h"
#include "serialization/DataFrame.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::ServerErrorEvent;

namespace tcp_connection_impl {

namespace {

constexpr qsizetype kTypeCodeSize = 2;

// DataFrame(message.toByteArray()).toByteArray() in one buffer: the type
// code and the items are written into the frame, not prepended and then
// copied again.
QByteArray frameOf(client_server_protocol::NetworkMessageType type, const QByteArray &items)
{
    const qsizetype dataSize = kTypeCodeSize + items.size();
    QByteArray wire(DataFrame::kHeaderSize + dataSize, Qt::Uninitialized);
    char *header = wire.data();
    char *data = header + DataFrame::kHeaderSize;
    std::memcpy(header, DataFrame::signature().constData(), 8);
    qToLittleEndian<qint32>(qint32(dataSize), header + 8);
    qToLittleEndian<qint16>(type.toInt16(), data);
    if (!items.isEmpty()) {
        std::memcpy(data + kTypeCodeSize, items.constData(), size_t(items.size()));
    }
    qToLittleEndian<qint32>(DataFrame::checksum(data, dataSize), header + 12);
    return wire;
}

} // namespace

QByteArray sendableFrame(const NetworkMessage &message)
{
    const QByteArray items = message.toArgs().toByteArray();
    const qsizetype dataSize = kTypeCodeSize + items.size();
    if (dataSize <= DataFrame::kDefaultMaxDataLength) {
        return frameOf(message.type(), items);
    }
    qCritical().noquote() << "Cannot send" << message.type().name() << "of" << dataSize
                          << "bytes, more than the frame limit of"
                          << DataFrame::kDefaultMaxDataLength << "bytes.";
    const auto *response = dynamic_cast<const Response *>(&message);
    if (!response) {
        return QByteArray();
    }
    const QString explanation = QStringLiteral("The response is too large to be sent.");
    const QSharedPointer<Response> error
        = Response::createErrorResponse(*response, ResponseError(explanation));
    if (error) {
        return DataFrame(error->toByteArray()).toByteArray();
    }
    // An answer that cannot carry an error: the client learns of the
    // failure the way it learns of any other the server cannot answer.
    return DataFrame(ServerErrorEvent(explanation).toByteArray()).toByteArray();
}

} // namespace tcp_connection_impl
