#include "TestOnlyMessages.h"

#include "impl/MessageCodec.h"

namespace protocol_test {

QByteArray IdMapSerializer::toByteArray(const IdMap &map)
{
    ArgList args;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        args.addInt64(it.key());
        args.addInt64(it.value());
    }
    return args.toByteArray();
}

bool IdMapSerializer::fromByteArray(const QByteArray &bytes, IdMap *map)
{
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args) || args.count() % 2 != 0) {
        qCritical() << "Wrong id map bytes";
        return false;
    }
    IdMap result;
    for (qint64 i = 0; i < args.count(); i += 2) {
        qint64 key = 0;
        qint64 value = 0;
        if (!args.getInt64(i, &key) || !args.getInt64(i + 1, &value)) {
            qCritical() << "Wrong id map bytes";
            return false;
        }
        result.insert(key, value);
    }
    *map = result;
    return true;
}

AllKindsTestEvent::AllKindsTestEvent()
    : NetworkMessage(kType, true)
{ }

QUORIX_MESSAGE(AllKindsTestEvent)

OptionalTestRequest::OptionalTestRequest()
    : Request(kType)
{ }

OptionalTestRequest::OptionalTestRequest(qint32 requestId, qint64 roomId, qint32 pageSize)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_pageSize(pageSize)
{ }

QUORIX_MESSAGE(OptionalTestRequest)

OptionalTestResponse::OptionalTestResponse()
    : Response(kType)
{ }

OptionalTestResponse::OptionalTestResponse(qint32 requestId,
                                           const client_server_protocol::ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(OptionalTestResponse)

NoErrorItemTestResponse::NoErrorItemTestResponse()
    : Response(kType)
{ }

NoErrorItemTestResponse::NoErrorItemTestResponse(qint32 requestId, qint8 status)
    : Response(kType, requestId, client_server_protocol::ResponseError())
    , m_status(status)
{ }

QUORIX_MESSAGE(NoErrorItemTestResponse)

SerializedPayloadTestResponse::SerializedPayloadTestResponse()
    : Response(kType)
{ }

QUORIX_MESSAGE(SerializedPayloadTestResponse)

QUORIX_MESSAGE(IndexOrderTestEvent)
QUORIX_MESSAGE(SequentialOrderTestEvent)

} // namespace protocol_test
