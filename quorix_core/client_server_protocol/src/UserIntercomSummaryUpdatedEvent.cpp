#include "UserIntercomSummaryUpdatedEvent.h"

#include "impl/MessageCodec.h"
#include "impl/MessageSamples.h"

namespace client_server_protocol_impl {

bool IntercomSummaryCodec::get(const ArgList &args, qint64 index, Raw *raw)
{
    if (!args.getInt64(index, &raw->userId)) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (!args.getInt64Vector(index + 1 + i, &raw->lists[i])) {
            return false;
        }
    }
    return true;
}

bool IntercomSummaryCodec::take(ArgCursor &cursor, Raw *raw)
{
    if (!Int64Codec::take(cursor, &raw->userId)) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (!Int64VectorCodec::take(cursor, &raw->lists[i])) {
            return false;
        }
    }
    return true;
}

bool IntercomSummaryCodec::convert(const Raw &raw, Value *value)
{
    *value
        = UserIntercomSummary(raw.userId, raw.lists[0], raw.lists[1], raw.lists[2], raw.lists[3]);
    return true;
}

void IntercomSummaryCodec::write(ArgList &args, const Value &value)
{
    args.addInt64(value.userId());
    args.addInt64Vector(value.peersToReceiveAudioFrom().roomIds());
    args.addInt64Vector(value.peersToStreamAudioTo().roomIds());
    args.addInt64Vector(value.peersToReceiveCameraFrom().roomIds());
    args.addInt64Vector(value.peersToStreamCameraTo().roomIds());
}

} // namespace client_server_protocol_impl

namespace client_server_protocol {

UserIntercomSummaryUpdatedEvent::UserIntercomSummaryUpdatedEvent()
    : NetworkMessage(kType, true)
{ }

UserIntercomSummaryUpdatedEvent::UserIntercomSummaryUpdatedEvent(
    const UserIntercomSummary &userIntercomSummary)
    : NetworkMessage(kType, false)
    , m_userIntercomSummary(userIntercomSummary)
{ }

QUORIX_MESSAGE(UserIntercomSummaryUpdatedEvent)

} // namespace client_server_protocol
