/*
 * Reports how an append ended, using its own error enum in place of the general ResponseError. The
 * class still declares a placeholder for the general error item, so that the item keeps its place
 * in the list while its content is ignored.
 */
#pragma once

#include "AppendAttachmentChunkError.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "impl/PayloadCodecs.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The outcome of appending a chunk. The outcome travels in its own item; the
// error item is always written empty and what a peer sends in it is dropped.
class AppendAttachmentChunkResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::AppendAttachmentChunkResponse;

    AppendAttachmentChunkResponse(qint32 requestId, qint64 attachmentId,
                                  AppendAttachmentChunkError error);

    static AppendAttachmentChunkResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }
    // This is the accessor to test for success; the error kept by the base class stays empty
    // whatever happened.
    AppendAttachmentChunkError appendAttachmentChunkError() const { return m_error; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AppendAttachmentChunkResponse();

    // Holds no information; it exists so that fields() has a member to point at. The attribute
    // lets an empty member take up no room in the object.
    [[no_unique_address]] client_server_protocol_impl::DroppedErrorItem m_errorItem;
    qint64 m_attachmentId = 0;
    // Has no initializer because the enum class itself defaults to Ok.
    AppendAttachmentChunkError m_error;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .printsError = false,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = AppendAttachmentChunkResponse;
        return std::tuple {
            Field<&X::m_errorItem, DroppedErrorItemCodec<false>> {"error", Print::None},
            Field<&X::m_attachmentId> {"m_attachmentId"},
            Field<&X::m_error> {
                .label = "m_error.name()", .print = Print::Name, .presence = whenNext()},
        };
    }
};

} // namespace client_server_protocol
