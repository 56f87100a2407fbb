#pragma once

#include <QByteArray>

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The key the push notifications of this session are encrypted with.
class SetPushNotificationEncryptionKeyRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetPushNotificationEncryptionKeyRequest;

    SetPushNotificationEncryptionKeyRequest(qint32 requestId, const QByteArray &encryptionKey);

    static SetPushNotificationEncryptionKeyRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &encryptionKey() const { return m_encryptionKey; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetPushNotificationEncryptionKeyRequest();

    QByteArray m_encryptionKey;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = SetPushNotificationEncryptionKeyRequest;
        return std::tuple {
            Field<&X::m_encryptionKey> {
                .label = "m_encryptionKey.size()", .print = Print::Size, .sensitive = true},
        };
    }
};

class SetPushNotificationEncryptionKeyResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetPushNotificationEncryptionKeyResponse;

    SetPushNotificationEncryptionKeyResponse(qint32 requestId, const ResponseError &error);

    static SetPushNotificationEncryptionKeyResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetPushNotificationEncryptionKeyResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Response,
        .reading = client_server_protocol_impl::Reading::Sequential,
    };
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
