#pragma once

#include <QByteArray>
#include <QMap>

#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol_impl {

// The count item and the pairs after it. The count comes off the wire: pairs
// are taken only while their items are there, so it never sizes anything.
struct ThumbnailPairsCodec
{
    using Value = QMap<qint64, QByteArray>;
    using Raw = Value;
    static constexpr int kItems = 1;
    static bool get(const ArgList &args, qint64 index, Raw *raw);
    static bool take(ArgCursor &cursor, Raw *raw);
    static bool convert(const Raw &raw, Value *value)
    {
        *value = raw;
        return true;
    }
    static void write(ArgList &args, const Value &value);
};

} // namespace client_server_protocol_impl

namespace client_server_protocol {

// Thumbnails by user id. The payload holds the number of entries and then
// the (user id, thumbnail) pairs as items of their own, in ascending user id.
class UserThumbnailsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::UserThumbnailsResponse;

    UserThumbnailsResponse(qint32 requestId, const QMap<qint64, QByteArray> &userThumbnails);

    static UserThumbnailsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QMap<qint64, QByteArray> &userThumbnails() const { return m_userThumbnails; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UserThumbnailsResponse();

    QMap<qint64, QByteArray> m_userThumbnails;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = UserThumbnailsResponse;
        return std::tuple {
            Field<&X::m_userThumbnails, client_server_protocol_impl::ThumbnailPairsCodec> {
                "m_userThumbnails.count()", Print::Size},
        };
    }
};

} // namespace client_server_protocol
