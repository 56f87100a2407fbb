#include "impl/SendableFrame.h"

#include <QDebug>

#include "Response.h"
#include "ResponseError.h"
#include "ServerErrorEvent.h"
#include "serialization/DataFrame.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::ServerErrorEvent;

namespace tcp_connection_impl {

QByteArray sendableFrame(const NetworkMessage &message)
{
    const QByteArray data = message.toByteArray();
    if (data.size() <= DataFrame::kDefaultMaxDataLength) {
        return DataFrame(data).toByteArray();
    }
    qCritical().noquote() << "Cannot send" << message.type().name() << "of" << data.size()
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
