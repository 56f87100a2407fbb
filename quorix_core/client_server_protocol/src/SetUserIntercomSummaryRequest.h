#pragma once

#include <QVector>

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The rooms in which the sending session wants to listen, talk, watch video
// and stream video; the lists are kept as received.
class SetUserIntercomSummaryRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetUserIntercomSummaryRequest;

    SetUserIntercomSummaryRequest(qint32 requestId, const QVector<qint64> &listenInRoomIds,
                                  const QVector<qint64> &talkToRoomIds,
                                  const QVector<qint64> &watchVideoInRoomIds,
                                  const QVector<qint64> &streamVideoToRoomIds);

    static SetUserIntercomSummaryRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QVector<qint64> &listenInRoomIds() const { return m_listenInRoomIds; }
    const QVector<qint64> &talkToRoomIds() const { return m_talkToRoomIds; }
    const QVector<qint64> &watchVideoInRoomIds() const { return m_watchVideoInRoomIds; }
    const QVector<qint64> &streamVideoToRoomIds() const { return m_streamVideoToRoomIds; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetUserIntercomSummaryRequest();

    QVector<qint64> m_listenInRoomIds;
    QVector<qint64> m_talkToRoomIds;
    QVector<qint64> m_watchVideoInRoomIds;
    QVector<qint64> m_streamVideoToRoomIds;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = SetUserIntercomSummaryRequest;
        return std::tuple {
            Field<&X::m_listenInRoomIds> {"m_listenInRoomIds"},
            Field<&X::m_talkToRoomIds> {"m_talkToRoomIds"},
            Field<&X::m_watchVideoInRoomIds> {"m_watchVideoInRoomIds"},
            Field<&X::m_streamVideoToRoomIds> {"m_streamVideoToRoomIds"},
        };
    }
};

// Acknowledges an intercom summary.
class SetUserIntercomSummaryResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetUserIntercomSummaryResponse;

    SetUserIntercomSummaryResponse(qint32 requestId, const ResponseError &error);

    static SetUserIntercomSummaryResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetUserIntercomSummaryResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
