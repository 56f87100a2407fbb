#include "UserThumbnailsResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol_impl {

bool ThumbnailPairsCodec::get(const ArgList &args, qint64 index, Raw *raw)
{
    qint32 count = 0;
    if (!args.getInt32(index, &count)) {
        return false;
    }
    Raw map;
    for (qint64 k = 0; k < count; ++k) {
        qint64 userId = 0;
        QByteArray thumbnail;
        if (!args.getInt64(index + 1 + 2 * k, &userId)
            || !args.getByteArray(index + 2 + 2 * k, &thumbnail)) {
            return false;
        }
        map.insert(userId, thumbnail);
    }
    *raw = map;
    return true;
}

bool ThumbnailPairsCodec::take(ArgCursor &cursor, Raw *raw)
{
    qint32 count = 0;
    if (!Int32Codec::take(cursor, &count)) {
        return false;
    }
    Raw map;
    for (qint64 k = 0; k < count; ++k) {
        qint64 userId = 0;
        QByteArray thumbnail;
        if (!Int64Codec::take(cursor, &userId) || !ByteArrayCodec::take(cursor, &thumbnail)) {
            return false;
        }
        map.insert(userId, thumbnail);
    }
    *raw = map;
    return true;
}

void ThumbnailPairsCodec::write(ArgList &args, const Value &value)
{
    args.addInt32(qint32(value.size()));
    for (auto it = value.cbegin(); it != value.cend(); ++it) {
        args.addInt64(it.key());
        args.addByteArray(it.value());
    }
}

} // namespace client_server_protocol_impl

namespace client_server_protocol {

UserThumbnailsResponse::UserThumbnailsResponse()
    : Response(kType)
{ }

UserThumbnailsResponse::UserThumbnailsResponse(qint32 requestId,
                                               const QMap<qint64, QByteArray> &userThumbnails)
    : Response(kType, requestId, ResponseError())
    , m_userThumbnails(userThumbnails)
{ }

QUORIX_MESSAGE(UserThumbnailsResponse)

} // namespace client_server_protocol
