/*
 * Maps numbers to error codes and error codes to printable names; both directions log a value they
 * do not know and still return a result.
 */
#include "ResponseErrorCode.h"

#include <QDebug>

namespace client_server_protocol {

ResponseErrorCode ResponseErrorCode::fromInt(int value)
{
    switch (value) {
    case NoError:
        return NoError;
    case CommonError:
        return CommonError;
    case ClientError:
        return ClientError;
    case ServerError:
        return ServerError;
    default:
        break;
    }
    // Numbers such as 4 or -1 end up here and come back as CommonError, not as NoError.
    qCritical() << "Unexpected value:" << value;
    return CommonError;
}

QString ResponseErrorCode::name() const
{
    switch (m_value) {
    case NoError:
        return QStringLiteral("NoError");
    case CommonError:
        return QStringLiteral("CommonError");
    case ClientError:
        return QStringLiteral("ClientError");
    case ServerError:
        return QStringLiteral("ServerError");
    }
    // Reached when m_value matches no enumerator, which a cast to Value can cause; the bare number
    // then stands in for the name.
    qCritical() << "Unexpected m_value:" << QString::number(m_value);
    return QString::number(m_value);
}

} // namespace client_server_protocol
