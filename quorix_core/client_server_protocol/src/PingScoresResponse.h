#pragma once

#include <QMultiMap>

#include "PingScore.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "impl/PayloadCodecs.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The ping score of every live session of the users who share a room with
// the requester; a user id appears once per session.
class PingScoresResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::PingScoresResponse;

    PingScoresResponse(qint32 requestId, const QMultiMap<qint64, PingScore> &pingScores);

    static PingScoresResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QMultiMap<qint64, PingScore> &pingScores() const { return m_pingScores; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    PingScoresResponse();

    QMultiMap<qint64, PingScore> m_pingScores;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        // A user's sessions read back in the reverse of their wire order, so
        // a second write may order them differently.
        .reencodesStably = false,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&PingScoresResponse::m_pingScores, PingScoreRecordsCodec> {"m_pingScores",
                                                                             Print::None},
        };
    }
};

} // namespace client_server_protocol
