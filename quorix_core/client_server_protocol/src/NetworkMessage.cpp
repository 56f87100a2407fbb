#include "NetworkMessage.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QtEndian>

#include "impl/MessageRegistry.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

namespace {

template<typename X>
NetworkMessage *decode(const QByteArray &serializedNetworkMessage)
{
    if constexpr (requires(const ArgList &args) { X::fromArgs(args); }) {
        // The list lives only during this call and every value read from it
        // is a copy, so it may read the caller's bytes in place.
        const QByteArray payload = QByteArray::fromRawData(serializedNetworkMessage.constData() + 2,
                                                           serializedNetworkMessage.size() - 2);
        ArgList args;
        if (!ArgList::fromByteArray(payload, &args)) {
            qCritical() << "Cannot create args";
            return nullptr;
        }
        X message = X::fromArgs(args);
        if (message.isNull()) {
            qCritical().noquote() << "Cannot create" << message.type().name() << "from QByteArray";
            return nullptr;
        }
        return new X(std::move(message));
    } else {
        qCritical() << "Unhandled case:" << QString::number(X::kType);
        return nullptr;
    }
}

} // namespace

NetworkMessage::NetworkMessage(NetworkMessageType type, bool isNull)
    : m_type(type)
    , m_isNull(isNull)
{ }

QByteArray NetworkMessage::toByteArray() const
{
    // Once the list is gone its bytes are this array's alone, and a large
    // list keeps room in front of them: the type code goes there without
    // another copy of the payload.
    QByteArray bytes = toArgs().toByteArray();
    const qint16 code = qToLittleEndian(m_type.toInt16());
    bytes.prepend(reinterpret_cast<const char *>(&code), 2);
    return bytes;
}

NetworkMessageType NetworkMessage::type(const QByteArray &serializedNetworkMessage)
{
    if (serializedNetworkMessage.size() < 2) {
        qCritical().nospace() << "serializedNetworkMessage.length() too small: "
                              << serializedNetworkMessage.size() << ". Must be at least" << 2
                              << ".";
        return NetworkMessageType::Unknown;
    }
    return NetworkMessageType::fromInt16Value(
        qFromLittleEndian<qint16>(serializedNetworkMessage.constData()));
}

QByteArray NetworkMessage::userSessionIdHash(const QByteArray &userSessionId)
{
    return QCryptographicHash::hash(userSessionId, QCryptographicHash::Sha1).left(16);
}

NetworkMessage *NetworkMessage::createFromByteArray(const QByteArray &serializedNetworkMessage)
{
    const NetworkMessageType type = NetworkMessage::type(serializedNetworkMessage);
    switch (type.value()) {
    case NetworkMessageType::Unknown:
        qCritical() << "NetworkMessageType::Unknown is unexpected";
        return nullptr;
#define QUORIX_DECODE_CASE(Class, ErrorResponseClass) \
    case NetworkMessageType::Class: \
        return decode<Class>(serializedNetworkMessage);
        QUORIX_MESSAGE_CLASSES(QUORIX_DECODE_CASE)
#undef QUORIX_DECODE_CASE
    default:
        break;
    }
    qCritical() << "Unhandled case:" << QString::number(type.value());
    return nullptr;
}

NetworkMessage *NetworkMessage::clone() const
{
    switch (m_type.value()) {
    case NetworkMessageType::Unknown:
        qCritical() << "NetworkMessageType::Unknown is unexpected";
        return nullptr;
#define QUORIX_CLONE_CASE(Class, ErrorResponseClass) \
    case NetworkMessageType::Class: \
        return new Class(static_cast<const Class &>(*this));
        QUORIX_MESSAGE_CLASSES(QUORIX_CLONE_CASE)
#undef QUORIX_CLONE_CASE
    default:
        break;
    }
    qCritical() << "Unhandled case:" << QString::number(m_type.value());
    return nullptr;
}

} // namespace client_server_protocol
