#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Makes the server send a test push notification: 0 to the sender's
// sessions, any other number to every session. The number is kept as read.
class TestPushNotificationRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::TestPushNotificationRequest;

    TestPushNotificationRequest(qint32 requestId, qint32 target);

    static TestPushNotificationRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint32 target() const { return m_target; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    TestPushNotificationRequest();

    qint32 m_target = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .nullLabel = "isNull",
        .requestIdLabel = "requestId",
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&TestPushNotificationRequest::m_target> {"m_target"},
        };
    }
};

class TestPushNotificationResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::TestPushNotificationResponse;

    TestPushNotificationResponse(qint32 requestId, const ResponseError &error);

    static TestPushNotificationResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    TestPushNotificationResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
