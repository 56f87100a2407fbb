#pragma once

#include "NetworkMessage.h"
#include "UserIntercomSummary.h"
#include "impl/MessageFields.h"
#include "impl/MessageSamples.h"
#include "serialization/ArgList.h"

namespace client_server_protocol_impl {

// A summary as five flat items: the user id and the room ids of its four
// peer sets. The sets sort and deduplicate what they are built from.
struct IntercomSummaryCodec
{
    using Value = UserIntercomSummary;
    struct Raw
    {
        qint64 userId = 0;
        QVector<qint64> lists[4];
    };
    static constexpr int kItems = 5;
    static bool get(const ArgList &args, qint64 index, Raw *raw);
    static bool take(ArgCursor &cursor, Raw *raw);
    static bool convert(const Raw &raw, Value *value);
    static void write(ArgList &args, const Value &value);
};

// A summary with every set filled, for the samples the checks start from:
// the null summary would not read back as null.
template<>
struct SampleValue<UserIntercomSummary>
{
    static UserIntercomSummary make(int seed, bool)
    {
        return UserIntercomSummary(seed, {3, 1}, {2}, {}, {7, 7, 5});
    }
};

} // namespace client_server_protocol_impl

namespace client_server_protocol {

// A user's intercom summary after it changed.
class UserIntercomSummaryUpdatedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::UserIntercomSummaryUpdatedEvent;

    explicit UserIntercomSummaryUpdatedEvent(const UserIntercomSummary &userIntercomSummary);

    static UserIntercomSummaryUpdatedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const UserIntercomSummary &userIntercomSummary() const { return m_userIntercomSummary; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UserIntercomSummaryUpdatedEvent();

    UserIntercomSummary m_userIntercomSummary;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = UserIntercomSummaryUpdatedEvent;
        return std::tuple {
            Field<&X::m_userIntercomSummary, client_server_protocol_impl::IntercomSummaryCodec> {
                "m_userIntercomSummary.toString()", Print::ToString},
        };
    }
};

} // namespace client_server_protocol
