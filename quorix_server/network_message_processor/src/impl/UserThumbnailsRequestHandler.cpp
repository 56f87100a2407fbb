/*
 * Builds a map from user id to thumbnail bytes for the ids in the request.
 */
#include "impl/UserThumbnailsRequestHandler.h"

#include <QMap>

#include "Engine.h"
#include "QuorixServer.h"
#include "UserPictureEngine.h"
#include "UserThumbnailsResponse.h"

using client_server_protocol::Response;
using client_server_protocol::UserThumbnailsRequest;
using client_server_protocol::UserThumbnailsResponse;

namespace network_message_processor_impl {

UserThumbnailsRequestHandler::UserThumbnailsRequestHandler(const UserThumbnailsRequest &request)
    : m_request(request)
{ }

UserThumbnailsRequestHandler::~UserThumbnailsRequestHandler() = default;

Response *UserThumbnailsRequestHandler::handle()
{
    UserPictureEngine *pictures = server()->engine()->userPictureEngine();
    QMap<qint64, QByteArray> thumbnails;
    for (const qint64 id : m_request.userIds()) {
        // Spares a second thumbnail lookup for a repeated id: 7, 7, 9 causes two lookups and gives
        // two entries.
        if (!thumbnails.contains(id)) {
            // Whatever the engine returns is stored, so every requested id has an entry.
            thumbnails.insert(id, pictures->userThumbnail(id));
        }
    }
    return new UserThumbnailsResponse(m_request.requestId(), thumbnails);
}

} // namespace network_message_processor_impl
