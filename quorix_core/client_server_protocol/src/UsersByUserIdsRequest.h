#pragma once

#include <QVector>

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for the users among the ids, in the order given.
class UsersByUserIdsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::UsersByUserIdsRequest;

    UsersByUserIdsRequest(qint32 requestId, const QVector<qint64> &userIds);

    static UsersByUserIdsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QVector<qint64> &userIds() const { return m_userIds; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UsersByUserIdsRequest();

    QVector<qint64> m_userIds;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&UsersByUserIdsRequest::m_userIds> {"m_userIds"},
        };
    }
};

} // namespace client_server_protocol
