#pragma once

#include <QByteArray>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include "GlobalPermissions.h"
#include "NetworkMessage.h"
#include "Request.h"
#include "Response.h"
#include "SmtpServerOptions.h"
#include "TextMessageList.h"
#include "TextMessageType.h"
#include "UserList.h"
#include "UserProperties.h"
#include "UserStatus.h"
#include "impl/MessageFields.h"
#include "impl/NetworkMessageUtil.h"
#include "impl/TextMessageSerializer.h"
#include "impl/UserSerializer.h"
#include "prime/HostPort.h"
#include "serialization/ArgList.h"

// Message classes that exist only here, to drive the message engine through
// the field kinds, print modes, optional items, reading styles and hooks the
// first real classes do not use. They borrow type codes of classes that are
// not built.
namespace protocol_test {

using IdMap = QMap<qint64, qint64>;

// A map as (key, value) Int64 pairs; bytes of another shape fail, logged.
struct IdMapSerializer
{
    static QByteArray toByteArray(const IdMap &map);
    static bool fromByteArray(const QByteArray &bytes, IdMap *map);
};

class AllKindsTestEvent : public client_server_protocol::NetworkMessage
{
public:
    static constexpr client_server_protocol::NetworkMessageType::Value kType
        = client_server_protocol::NetworkMessageType::PresenceStatusChangedEvent;

    static AllKindsTestEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AllKindsTestEvent();

    bool m_flag = false;
    qint8 m_int8 = 0;
    qint16 m_int16 = 0;
    quint16 m_uint16 = 0;
    qint32 m_int32 = 0;
    quint32 m_uint32 = 0;
    qint64 m_int64 = 0;
    double m_double = 0;
    QString m_text;
    QStringList m_texts;
    QByteArray m_bytes;
    QSize m_size;
    QVector<qint16> m_codes;
    QVector<qint64> m_ids;
    UserStatus m_status;
    TextMessageType m_messageType;
    UserProperties m_properties;
    GlobalPermissions m_permissions;
    HostPort m_hostPort;
    IdMap m_idMap;
    QString m_password;
    QByteArray m_key;
    QByteArray m_token;
    QByteArray m_picture;
    SmtpServerOptions m_smtpServerOptions;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::eventTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = AllKindsTestEvent;
        return std::tuple {
            Field<&X::m_flag> {"m_flag"},
            Field<&X::m_int8> {"m_int8"},
            Field<&X::m_int16> {"m_int16"},
            Field<&X::m_uint16> {"m_uint16"},
            Field<&X::m_int32> {"m_int32"},
            Field<&X::m_uint32> {"m_uint32"},
            Field<&X::m_int64> {"m_int64"},
            Field<&X::m_double> {"m_double"},
            Field<&X::m_text> {"m_text"},
            Field<&X::m_texts> {"m_texts"},
            Field<&X::m_bytes> {"m_bytes"},
            Field<&X::m_size> {"m_size"},
            Field<&X::m_codes> {"m_codes"},
            Field<&X::m_ids> {"m_ids"},
            Field<&X::m_status> {"m_status.name()", Print::Name},
            Field<&X::m_messageType> {"m_messageType.name()", Print::Name},
            Field<&X::m_properties> {"m_properties.toString()", Print::ToString},
            Field<&X::m_permissions> {"m_permissions.toString()", Print::ToString},
            Field<&X::m_hostPort> {"m_hostPort.toString()", Print::ToString},
            Field<&X::m_idMap, SerializerCodec<IdMap, IdMapSerializer>> {"m_idMap.size()",
                                                                         Print::Size},
            Field<&X::m_password> {
                .label = "m_password.length()", .print = Print::Size, .sensitive = true},
            Field<&X::m_key> {.label = "m_key.size()", .print = Print::Size, .sensitive = true},
            Field<&X::m_token> {.label = "m_token", .print = Print::None, .sensitive = true},
            Field<&X::m_picture> {"m_picture", Print::Hex},
            Field<&X::m_smtpServerOptions> {
                .label = "m_smtpServerOptions.size()", .print = Print::Size, .sensitive = true},
        };
    }
};

// A request read by index whose page size is an optional last item, read
// only when the payload has exactly its full count.
class OptionalTestRequest : public client_server_protocol::Request
{
public:
    static constexpr client_server_protocol::NetworkMessageType::Value kType
        = client_server_protocol::NetworkMessageType::PresenceStatusesRequest;

    OptionalTestRequest(qint32 requestId, qint64 roomId, qint32 pageSize);

    static OptionalTestRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint32 pageSize() const { return m_pageSize; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    OptionalTestRequest();

    qint64 m_roomId = 0;
    qint32 m_pageSize = 10;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&OptionalTestRequest::m_roomId> {"m_roomId"},
            Field<&OptionalTestRequest::m_pageSize> {.label = "m_pageSize",
                                                     .presence = whenCountExactly(3)},
        };
    }
};

// A sequential response with a secret token and an optional trailing item.
class OptionalTestResponse : public client_server_protocol::Response
{
public:
    static constexpr client_server_protocol::NetworkMessageType::Value kType
        = client_server_protocol::NetworkMessageType::PresenceStatusesResponse;

    OptionalTestResponse(qint32 requestId, const client_server_protocol::ResponseError &error);

    static OptionalTestResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QString &name() const { return m_name; }
    const QString &token() const { return m_token; }
    const QByteArray &extra() const { return m_extra; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    OptionalTestResponse();

    QString m_name;
    QString m_token;
    QByteArray m_extra;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = OptionalTestResponse;
        return std::tuple {
            Field<&X::m_name> {"m_name"},
            Field<&X::m_token> {
                .label = "m_token.length()", .print = Print::Size, .sensitive = true},
            Field<&X::m_extra> {
                .label = "m_extra.size()", .print = Print::Size, .presence = whenNext()},
        };
    }
};

// A response without the error item, its status read as a signed byte.
class NoErrorItemTestResponse : public client_server_protocol::Response
{
public:
    static constexpr client_server_protocol::NetworkMessageType::Value kType
        = client_server_protocol::NetworkMessageType::PingResponse;

    NoErrorItemTestResponse(qint32 requestId, qint8 status);

    static NoErrorItemTestResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    NoErrorItemTestResponse();

    qint8 m_status = 3;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {Field<&NoErrorItemTestResponse::m_status> {"m_status"}};
    }
};

// Entity lists and a map through the payload serializers.
class SerializedPayloadTestResponse : public client_server_protocol::Response
{
public:
    static constexpr client_server_protocol::NetworkMessageType::Value kType
        = client_server_protocol::NetworkMessageType::UsersByUserIdsResponse;

    static SerializedPayloadTestResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SerializedPayloadTestResponse();

    UserList m_users;
    TextMessageList m_textMessages;
    QMap<qint64, qint64> m_idToLastModified;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = SerializedPayloadTestResponse;
        return std::tuple {
            Field<&X::m_users, SerializerCodec<UserList, UserSerializer>> {"m_users.toString()",
                                                                           Print::ToString},
            Field<&X::m_textMessages,
                  SerializerCodec<TextMessageList, client_server_protocol::TextMessageSerializer>> {
                "m_textMessages.size()", Print::Size},
            Field<&X::m_idToLastModified,
                  SerializerCodec<QMap<qint64, qint64>, NetworkMessageUtil>> {
                "m_idToLastModified.size()", Print::Size},
        };
    }
};

// The same two fields read in both styles, to tell their log orders apart,
// and a read hook that refuses a negative id.
#define PROTOCOL_TEST_ORDER_EVENT(Cls, ReadingStyle) \
    class Cls : public client_server_protocol::NetworkMessage \
    { \
    public: \
        static constexpr client_server_protocol::NetworkMessageType::Value kType \
            = client_server_protocol::NetworkMessageType::TypingStateBroadcast; \
        static Cls fromArgs(const ArgList &args); \
        ArgList toArgs() const override; \
        QString toString() const override; \
        UserStatus status() const { return m_status; } \
        qint64 id() const { return m_id; } \
        static bool finishRead(Cls *event) { return event->m_id >= 0; } \
\
    private: \
        friend struct client_server_protocol_impl::MessageAccess; \
        Cls() \
            : client_server_protocol::NetworkMessage(kType, true) \
        { } \
        UserStatus m_status; \
        qint64 m_id = 0; \
\
    public: \
        static constexpr client_server_protocol_impl::MessageTraits kTraits { \
            .head = client_server_protocol_impl::Head::None, \
            .reading = client_server_protocol_impl::Reading::ReadingStyle, \
            .nullLabel = "isNull()", \
            .requestIdLabel = nullptr, \
        }; \
        static constexpr auto fields() \
        { \
            using namespace client_server_protocol_impl; \
            return std::tuple { \
                Field<&Cls::m_status> {"m_status.name()", Print::Name}, \
                Field<&Cls::m_id> {"m_id"}, \
            }; \
        } \
    };

PROTOCOL_TEST_ORDER_EVENT(IndexOrderTestEvent, ByIndex)
PROTOCOL_TEST_ORDER_EVENT(SequentialOrderTestEvent, Sequential)

} // namespace protocol_test
