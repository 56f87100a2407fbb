/*
 * Computes two picture checksums for one request, the first over the users who share a room with
 * the requester and the second over all users. Both go through the same engine call and differ
 * only in the id list passed in.
 */
#include "impl/UserPicturesChecksumRequestHandler.h"

#include <algorithm>

#include "Engine.h"
#include "QuorixServer.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "UserPicturesChecksumResponse.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::Response;
using client_server_protocol::UserPicturesChecksumRequest;
using client_server_protocol::UserPicturesChecksumResponse;

namespace network_message_processor_impl {

UserPicturesChecksumRequestHandler::UserPicturesChecksumRequestHandler(
    const UserPicturesChecksumRequest &request)
    : m_request(request)
{ }

UserPicturesChecksumRequestHandler::~UserPicturesChecksumRequestHandler() = default;

Response *UserPicturesChecksumRequestHandler::handle()
{
    Engine *engine = server()->engine();
    UserPictureEngine *pictures = engine->userPictureEngine();
    const QList<qint64> mutualUserIds
        = engine->userToRoomRelationEngine()->userIdsByMutualRooms(userId()).values();
    QList<qint64> allUserIds = engine->userEngine()->selectAllUsers().userIds();
    // std::unique drops only adjacent duplicates, so the sort has to come first: 3, 1, 3 becomes
    // 1, 3, 3 and then 1, 3.
    std::sort(allUserIds.begin(), allUserIds.end());
    allUserIds.erase(std::unique(allUserIds.begin(), allUserIds.end()), allUserIds.end());
    // Argument order matters: mutual users first, then everybody.
    return new UserPicturesChecksumResponse(
        m_request.requestId(), pictures->usersPicturesChecksumByUsersIds(mutualUserIds),
        pictures->usersPicturesChecksumByUsersIds(allUserIds));
}

} // namespace network_message_processor_impl
