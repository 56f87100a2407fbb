#pragma once

#include <QVector>

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Reports which messages the user read, with a read time per message or
// none at all.
class SetTextMessagesReadTimestampsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetTextMessagesReadTimestampsRequest;

    SetTextMessagesReadTimestampsRequest(qint32 requestId, const QVector<qint64> &textMessageIds,
                                         const QVector<qint64> &readTimestamps);

    static SetTextMessagesReadTimestampsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QVector<qint64> &textMessageIds() const { return m_textMessageIds; }
    const QVector<qint64> &readTimestamps() const { return m_readTimestamps; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetTextMessagesReadTimestampsRequest();

    QVector<qint64> m_textMessageIds;
    QVector<qint64> m_readTimestamps;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SetTextMessagesReadTimestampsRequest::m_textMessageIds> {
                "m_textMessageIds.size()", Print::Size},
            Field<&SetTextMessagesReadTimestampsRequest::m_readTimestamps> {
                .label = "m_readTimestamps.size()",
                .print = Print::Size,
                .presence = whenCountAtLeast(3)},
        };
    }
};

class SetTextMessagesReadTimestampsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetTextMessagesReadTimestampsResponse;

    SetTextMessagesReadTimestampsResponse(qint32 requestId, const ResponseError &error);

    static SetTextMessagesReadTimestampsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetTextMessagesReadTimestampsResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
