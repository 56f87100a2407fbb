#pragma once

#include "AttachmentState.h"
#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks to move an attachment to another upload state.
class UpdateAttachmentStateRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::UpdateAttachmentStateRequest;

    UpdateAttachmentStateRequest(qint32 requestId, qint64 attachmentId,
                                 AttachmentState attachmentState);

    static UpdateAttachmentStateRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }
    AttachmentState attachmentState() const { return m_attachmentState.state(); }
    // The number the client sent; a number outside the state table reads as
    // Initial above but stays itself here, so that a handler can refuse it.
    int attachmentStateNumber() const { return m_attachmentState.number(); }

    // A state as it travels: read through AttachmentState::fromInt like any
    // enumeration, with the number it was read from kept beside it.
    class TravellingState
    {
    public:
        using Value = qint8;

        TravellingState(AttachmentState state = AttachmentState::Initial)
            : m_state(state)
            , m_number(state.value())
        { }
        static TravellingState fromInt(int number)
        {
            TravellingState travelling(AttachmentState::fromInt(number));
            travelling.m_number = number;
            return travelling;
        }

        AttachmentState state() const { return m_state; }
        int number() const { return m_number; }
        Value value() const { return Value(m_number); }
        QString name() const { return m_state.name(); }

        bool operator==(const TravellingState &other) const = default;

    private:
        AttachmentState m_state;
        int m_number;
    };

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UpdateAttachmentStateRequest();

    qint64 m_attachmentId = 0;
    TravellingState m_attachmentState;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = UpdateAttachmentStateRequest;
        return std::tuple {
            Field<&X::m_attachmentId> {"m_attachmentId"},
            Field<&X::m_attachmentState> {"m_attachmentState.name()", Print::Name},
        };
    }
};

// Acknowledges a state change. Only ever written: nothing reads it.
class UpdateAttachmentStateResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::UpdateAttachmentStateResponse;

    UpdateAttachmentStateResponse(qint32 requestId, const ResponseError &error);

    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UpdateAttachmentStateResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
