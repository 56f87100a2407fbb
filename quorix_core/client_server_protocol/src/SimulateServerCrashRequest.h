#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Makes the server crash, to test its crash reports: 0 in the handling
// thread, 1 in a new worker thread, any other value not at all.
class SimulateServerCrashRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SimulateServerCrashRequest;

    SimulateServerCrashRequest(qint32 requestId, qint8 crashThreadType);

    static SimulateServerCrashRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint8 crashThreadType() const { return m_crashThreadType; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SimulateServerCrashRequest();

    qint8 m_crashThreadType = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SimulateServerCrashRequest::m_crashThreadType> {.label = "m_crashThreadType",
                                                                   .presence = whenNext()},
        };
    }
};

// The answer to a crash test that did not crash at once. The server only
// sends it: the class has no reader, and the decoder refuses its code.
class SimulateServerCrashResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SimulateServerCrashResponse;

    SimulateServerCrashResponse(qint32 requestId, const ResponseError &error);

    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SimulateServerCrashResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol
