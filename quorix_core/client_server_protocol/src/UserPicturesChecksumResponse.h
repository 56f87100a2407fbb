#pragma once

#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Checksums over the pictures of the users who share a room with the
// requester and over those of all users. Peers may leave the second out.
class UserPicturesChecksumResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::UserPicturesChecksumResponse;

    UserPicturesChecksumResponse(qint32 requestId,
                                 const QByteArray &byMutualRoomsUserPicturesChecksum,
                                 const QByteArray &allUserPicturesChecksum);

    static UserPicturesChecksumResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &byMutualRoomsUserPicturesChecksum() const
    {
        return m_byMutualRoomsUserPicturesChecksum;
    }
    const QByteArray &allUserPicturesChecksum() const { return m_allUserPicturesChecksum; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UserPicturesChecksumResponse();

    QByteArray m_byMutualRoomsUserPicturesChecksum;
    QByteArray m_allUserPicturesChecksum;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::Sequential,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = UserPicturesChecksumResponse;
        return std::tuple {
            Field<&X::m_byMutualRoomsUserPicturesChecksum> {"m_byMutualRoomsUserPicturesChecksum",
                                                            Print::Hex},
            Field<&X::m_allUserPicturesChecksum> {
                .label = "m_allUserPicturesChecksum", .print = Print::Hex, .presence = whenNext()},
        };
    }
};

} // namespace client_server_protocol
