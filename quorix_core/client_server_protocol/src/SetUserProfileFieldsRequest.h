#pragma once

#include "Request.h"
#include "Response.h"
#include "UserProperties.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Replaces an account's whole profile. Unreadable profile bytes give the
// empty profile; a missing profile item fails the request.
class SetUserProfileFieldsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetUserProfileFieldsRequest;

    SetUserProfileFieldsRequest(qint32 requestId, qint64 userId,
                                const UserProperties &userProfileFields);

    static SetUserProfileFieldsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    const UserProperties &userProfileFields() const { return m_userProfileFields; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetUserProfileFieldsRequest();

    qint64 m_userId = 0;
    UserProperties m_userProfileFields;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SetUserProfileFieldsRequest::m_userId> {"m_userId"},
            Field<&SetUserProfileFieldsRequest::m_userProfileFields> {
                .label = "m_userProfileFields.toString()", .print = Print::ToString},
        };
    }
};

class SetUserProfileFieldsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetUserProfileFieldsResponse;

    SetUserProfileFieldsResponse(qint32 requestId, const ResponseError &error);

    static SetUserProfileFieldsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetUserProfileFieldsResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
