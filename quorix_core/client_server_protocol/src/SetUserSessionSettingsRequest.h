#pragma once

#include "Request.h"
#include "Response.h"
#include "UserSessionSettings.h"
#include "impl/MessageFields.h"
#include "impl/MessageSamples.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Replaces the echo settings of the sender's session. Bytes that are no
// settings record give the null settings; the request still reads.
class SetUserSessionSettingsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetUserSessionSettingsRequest;

    SetUserSessionSettingsRequest(qint32 requestId, const UserSessionSettings &userSessionSettings);

    static SetUserSessionSettingsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const UserSessionSettings &userSessionSettings() const { return m_userSessionSettings; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetUserSessionSettingsRequest();

    UserSessionSettings m_userSessionSettings;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SetUserSessionSettingsRequest::m_userSessionSettings> {
                "m_userSessionSettings.toString()", Print::ToString},
        };
    }
};

class SetUserSessionSettingsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetUserSessionSettingsResponse;

    SetUserSessionSettingsResponse(qint32 requestId, const ResponseError &error);

    static SetUserSessionSettingsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetUserSessionSettingsResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

namespace client_server_protocol_impl {

template<>
struct SampleValue<UserSessionSettings>
{
    static UserSessionSettings make(int seed, bool)
    {
        return UserSessionSettings(true, false, seed % 2 == 0);
    }
};

} // namespace client_server_protocol_impl
