#pragma once

#include <QList>

#include "Response.h"
#include "UserIntercomSummary.h"
#include "impl/MessageFields.h"
#include "impl/PayloadCodecs.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The intercom summary of every user who shares a room with the requester.
class UserIntercomSummariesResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::UserIntercomSummariesResponse;

    UserIntercomSummariesResponse(qint32 requestId,
                                  const QList<UserIntercomSummary> &userIntercomSummaries);

    static UserIntercomSummariesResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QList<UserIntercomSummary> &userIntercomSummaries() const
    {
        return m_userIntercomSummaries;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UserIntercomSummariesResponse();

    QList<UserIntercomSummary> m_userIntercomSummaries;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&UserIntercomSummariesResponse::m_userIntercomSummaries,
                  UserIntercomSummaryGroupsCodec> {"m_userIntercomSummaries", Print::None},
        };
    }
};

} // namespace client_server_protocol
