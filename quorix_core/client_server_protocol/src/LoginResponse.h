#pragma once

#include <QByteArray>

#include "LoginResponseStatus.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The outcome of a login. The status is the whole outcome on the wire: an
// error set by the error constructor shows in the debug text only. The
// session id alone lets a connection bind to the session, so it shows only
// by its size.
class LoginResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::LoginResponse;

    LoginResponse(qint32 requestId, const LoginResponseStatus &status,
                  const QByteArray &userSessionId, qint64 userId, bool isCloudModeEnabled);
    LoginResponse(qint32 requestId, const ResponseError &error);

    static LoginResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const LoginResponseStatus &status() const { return m_status; }
    const QByteArray &userSessionId() const { return m_userSessionId; }
    qint64 userId() const { return m_userId; }
    bool isCloudModeEnabled() const { return m_isCloudModeEnabled; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    LoginResponse();

    LoginResponseStatus m_status;
    QByteArray m_userSessionId;
    qint64 m_userId = 0;
    bool m_isCloudModeEnabled = false;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::Sequential,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = LoginResponse;
        return std::tuple {
            Field<&X::m_status> {"m_status.name()", Print::Name},
            Field<&X::m_userSessionId> {
                .label = "m_userSessionId.size()", .print = Print::Size, .sensitive = true},
            Field<&X::m_userId> {.label = "m_userId", .presence = whenNext()},
            Field<&X::m_isCloudModeEnabled> {.label = "m_isCloudModeEnabled",
                                             .presence = whenNext()},
        };
    }
};

} // namespace client_server_protocol
