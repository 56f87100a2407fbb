#pragma once

#include "Response.h"
#include "UserPicture.h"
#include "impl/MessageFields.h"
#include "impl/UserPictureSerializer.h"
#include "serialization/ArgList.h"

namespace client_server_protocol_impl {
struct UserPictureStatusCodec;
}

namespace client_server_protocol {

// A user's picture, or why none is sent: the user has none, or the client's
// copy is current.
class UserPictureResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::UserPictureResponse;

    enum Status : qint8 {
        StatusNotFound = 0,
        StatusNotModified = 1,
        CreatedOrUpdated = 2,
    };

    UserPictureResponse(qint32 requestId, Status status, qint64 userId,
                        const UserPicture &userPicture);

    // Any other number is logged and gives StatusNotModified.
    static Status castToStatus(qint8 statusValue);
    static QString displayName(Status status);

    static UserPictureResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    Status status() const { return m_status; }
    qint64 userId() const { return m_userId; }
    const UserPicture &userPicture() const { return m_userPicture; }

    // The status byte is checked only once the picture has read.
    static bool finishRead(UserPictureResponse *response);

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UserPictureResponse();

    Status m_status = StatusNotModified;
    qint64 m_userId = 0;
    UserPicture m_userPicture;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::Sequential,
    };
    static constexpr auto fields();
};

} // namespace client_server_protocol

namespace client_server_protocol_impl {

// The status byte as sent; UserPictureResponse::finishRead checks it.
struct UserPictureStatusCodec
{
    using Value = client_server_protocol::UserPictureResponse::Status;
    using Raw = qint8;
    static constexpr int kItems = 1;
    static bool get(const ArgList &args, qint64 index, Raw *raw)
    {
        return Int8Codec::get(args, index, raw);
    }
    static bool take(ArgCursor &cursor, Raw *raw) { return Int8Codec::take(cursor, raw); }
    static bool convert(const Raw &raw, Value *value)
    {
        *value = Value(raw);
        return true;
    }
    static void write(ArgList &args, const Value &value) { args.addInt8(qint8(value)); }
};

} // namespace client_server_protocol_impl

namespace client_server_protocol {

constexpr auto UserPictureResponse::fields()
{
    using namespace client_server_protocol_impl;
    using X = UserPictureResponse;
    return std::tuple {
        Field<&X::m_status, UserPictureStatusCodec> {"displayName(m_status)", Print::None},
        Field<&X::m_userId> {"m_userId"},
        Field<&X::m_userPicture, SerializerCodec<UserPicture, UserPictureSerializer>> {
            "m_userPicture.toString()", Print::ToString},
    };
}

} // namespace client_server_protocol
