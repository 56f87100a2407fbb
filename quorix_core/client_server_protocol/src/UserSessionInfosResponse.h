#pragma once

#include "Response.h"
#include "UserSessionInfoList.h"
#include "impl/MessageFields.h"
#include "impl/MessageSamples.h"
#include "impl/UserSessionInfoSerializer.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The live sessions of a user.
class UserSessionInfosResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::UserSessionInfosResponse;

    UserSessionInfosResponse(qint32 requestId, const ResponseError &error);
    UserSessionInfosResponse(qint32 requestId, const ResponseError &error, qint64 userId,
                             const UserSessionInfoList &userSessionInfos);

    static UserSessionInfosResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    const UserSessionInfoList &userSessionInfos() const { return m_userSessionInfos; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UserSessionInfosResponse();

    qint64 m_userId = 0;
    UserSessionInfoList m_userSessionInfos;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&UserSessionInfosResponse::m_userId> {"m_userId"},
            Field<&UserSessionInfosResponse::m_userSessionInfos,
                  SerializerCodec<UserSessionInfoList, UserSessionInfoSerializer>> {
                "m_userSessionInfos.size()", Print::Size},
        };
    }
};

} // namespace client_server_protocol

namespace client_server_protocol_impl {

template<>
struct SampleValue<UserSessionInfoList>
{
    static UserSessionInfoList make(int seed, bool)
    {
        return {UserSessionInfo(QByteArray(16, char(seed)), 1700000000000 + seed, 0xC0A80114,
                                ClientType::Android)};
    }
};

} // namespace client_server_protocol_impl
