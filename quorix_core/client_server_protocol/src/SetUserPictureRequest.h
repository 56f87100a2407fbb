#pragma once

#include "Request.h"
#include "Response.h"
#include "UserPictureProperties.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Sets a user's picture; empty picture bytes remove it.
class SetUserPictureRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetUserPictureRequest;

    SetUserPictureRequest(qint32 requestId, qint64 userId, const QByteArray &userPictureData,
                          const UserPictureProperties &userPictureProperties);

    static SetUserPictureRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    const QByteArray &userPictureData() const { return m_userPictureData; }
    const UserPictureProperties &userPictureProperties() const { return m_userPictureProperties; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetUserPictureRequest();

    qint64 m_userId = 0;
    QByteArray m_userPictureData;
    UserPictureProperties m_userPictureProperties;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = SetUserPictureRequest;
        return std::tuple {
            Field<&X::m_userId> {"m_userId"},
            Field<&X::m_userPictureData> {"m_userPictureData.size()", Print::Size},
            Field<&X::m_userPictureProperties> {"m_userPictureProperties.toString()",
                                                Print::ToString},
        };
    }
};

// Acknowledges a picture change.
class SetUserPictureResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetUserPictureResponse;

    SetUserPictureResponse(qint32 requestId, const ResponseError &error);

    static SetUserPictureResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetUserPictureResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
