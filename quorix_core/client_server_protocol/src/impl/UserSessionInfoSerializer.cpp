#include "impl/UserSessionInfoSerializer.h"

#include <QDebug>

#include "impl/ByteArrayItemList.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol_impl {

bool UserSessionInfoSerializer::fromByteArray(const QByteArray &bytes, UserSessionInfo *out)
{
    return ByteArrayItemList::readItem(
        bytes, out,
        [](ArgReader &reader) {
            const QByteArray userSessionIdHash = reader.readByteArray();
            const qint64 userSessionCreatedUtcInMillis = reader.readInt64();
            const quint32 clientIpV4Address = reader.readUInt32();
            const qint8 clientType = reader.readInt8();
            return [=] {
                return UserSessionInfo(userSessionIdHash, userSessionCreatedUtcInMillis,
                                       clientIpV4Address, ClientType::fromInt(clientType));
            };
        },
        CLIENT_SERVER_PROTOCOL_LOGGER);
}

bool UserSessionInfoSerializer::fromByteArray(const QByteArray &bytes, UserSessionInfoList *out)
{
    return ByteArrayItemList::read(
        bytes, out,
        [](const QByteArray &item, UserSessionInfo *userSessionInfo) {
            return fromByteArray(item, userSessionInfo);
        },
        CLIENT_SERVER_PROTOCOL_LOGGER);
}

QByteArray UserSessionInfoSerializer::toByteArray(const UserSessionInfo &userSessionInfo)
{
    return ByteArrayItemList::writeItem(
        userSessionInfo, [](const UserSessionInfo &userSessionInfo, ArgList *args) {
            args->addByteArray(userSessionInfo.userSessionIdHash());
            args->addInt64(userSessionInfo.userSessionCreatedUtcInMillis());
            args->addUInt32(userSessionInfo.clientIpV4Address());
            args->addInt8(userSessionInfo.clientType().value());
        });
}

QByteArray UserSessionInfoSerializer::toByteArray(const UserSessionInfoList &userSessionInfos)
{
    return ByteArrayItemList::write(userSessionInfos, [](const UserSessionInfo &userSessionInfo) {
        return toByteArray(userSessionInfo);
    });
}

} // namespace client_server_protocol_impl
