#pragma once

#include <QVector>

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for the thumbnail pictures of a list of users.
class UserThumbnailsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::UserThumbnailsRequest;

    UserThumbnailsRequest(qint32 requestId, const QVector<qint64> &userIds);

    static UserThumbnailsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QVector<qint64> &userIds() const { return m_userIds; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UserThumbnailsRequest();

    QVector<qint64> m_userIds;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = UserThumbnailsRequest;
        return std::tuple {
            Field<&X::m_userIds> {"m_userIds.size()", Print::Size},
        };
    }
};

} // namespace client_server_protocol
