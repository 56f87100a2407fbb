#include "NetworkMessageType.h"

#include <QDebug>

namespace client_server_protocol {

NetworkMessageType NetworkMessageType::fromInt16Value(qint16 value)
{
    switch (value) {
#define QUORIX_NETWORK_MESSAGE_TYPE_CASE(name, code) \
    case code: \
        return name;
        QUORIX_NETWORK_MESSAGE_TYPE_ROWS(QUORIX_NETWORK_MESSAGE_TYPE_CASE)
#undef QUORIX_NETWORK_MESSAGE_TYPE_CASE
    default:
        break;
    }
    qCritical() << "Unexpected value:" << value;
    return Unknown;
}

const QList<NetworkMessageType> &NetworkMessageType::values()
{
    static constexpr Value kCodes[] = {
#define QUORIX_NETWORK_MESSAGE_TYPE_CODE(name, code) name,
        QUORIX_NETWORK_MESSAGE_TYPE_ROWS(QUORIX_NETWORK_MESSAGE_TYPE_CODE)
#undef QUORIX_NETWORK_MESSAGE_TYPE_CODE
    };
    static const QList<NetworkMessageType> all(std::begin(kCodes), std::end(kCodes));
    return all;
}

QString NetworkMessageType::name() const
{
    switch (m_value) {
#define QUORIX_NETWORK_MESSAGE_TYPE_NAME(name, code) \
    case name: \
        return QStringLiteral(#name);
        QUORIX_NETWORK_MESSAGE_TYPE_ROWS(QUORIX_NETWORK_MESSAGE_TYPE_NAME)
#undef QUORIX_NETWORK_MESSAGE_TYPE_NAME
    default:
        break;
    }
    qCritical() << "Unexpected m_value:" << QString::number(m_value);
    return QString::number(m_value);
}

} // namespace client_server_protocol
