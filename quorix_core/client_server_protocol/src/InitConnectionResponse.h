#pragma once

#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Whether the connection joined the session. No error travels: an error
// answer shows as UnknownError.
class InitConnectionResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::InitConnectionResponse;

    enum Status : qint8 {
        Success = 0,
        NoSuchUserSessionError = 1,
        UnknownError = 3,
    };

    // Any byte outside the table is logged and reads as UnknownError.
    static Status castToStatus(qint8 statusValue);

    // The status byte; an unexpected one does not fail the response.
    struct StatusCodec
    {
        using Value = Status;
        using Raw = qint8;
        static constexpr int kItems = 1;
        static bool get(const ArgList &args, qint64 index, Raw *raw)
        {
            return client_server_protocol_impl::Int8Codec::get(args, index, raw);
        }
        static bool take(client_server_protocol_impl::ArgCursor &cursor, Raw *raw)
        {
            return client_server_protocol_impl::Int8Codec::take(cursor, raw);
        }
        static bool convert(const Raw &raw, Value *value)
        {
            *value = castToStatus(raw);
            return true;
        }
        static void write(ArgList &args, const Value &value) { args.addInt8(qint8(value)); }
    };

    InitConnectionResponse(qint32 requestId, const ResponseError &error);
    InitConnectionResponse(qint32 requestId, Status status);

    static InitConnectionResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    Status status() const { return m_status; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    InitConnectionResponse();

    Status m_status = UnknownError;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&InitConnectionResponse::m_status, StatusCodec> {"m_status"},
        };
    }
};

} // namespace client_server_protocol
