/*
 * Answers a picture request in one of three ways: no picture, unchanged, or the picture itself.
 * The modification stamp is read first, and the picture is loaded only when the client's stamp
 * differs from it.
 */
#include "impl/UserPictureRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "UserPictureEngine.h"
#include "UserPictureResponse.h"

using client_server_protocol::Response;
using client_server_protocol::UserPictureRequest;
using client_server_protocol::UserPictureResponse;

namespace network_message_processor_impl {

namespace {

constexpr qint64 kNoPicture = -1;

} // namespace

UserPictureRequestHandler::UserPictureRequestHandler(const UserPictureRequest &request)
    : m_request(request)
{ }

UserPictureRequestHandler::~UserPictureRequestHandler() = default;

Response *UserPictureRequestHandler::handle()
{
    UserPictureEngine *pictures = server()->engine()->userPictureEngine();
    const qint64 targetUserId = m_request.userId();
    const qint64 lastModified = pictures->userPictureLastModifiedUtcMillisByUserId(targetUserId);
    // Must come before the comparison below: a request that itself carries -1 would otherwise
    // match and be answered as not modified.
    if (lastModified == kNoPicture) {
        return new UserPictureResponse(m_request.requestId(), UserPictureResponse::StatusNotFound,
                                       targetUserId, UserPicture());
    }
    // Tests for equality, not age: with 1700 stored, a client stamp of 1700 gets no picture, while
    // 1600 and 1800 both get it.
    if (lastModified == m_request.userPictureLastModifiedUtcMillis()) {
        return new UserPictureResponse(m_request.requestId(),
                                       UserPictureResponse::StatusNotModified, targetUserId,
                                       UserPicture());
    }
    return new UserPictureResponse(m_request.requestId(), UserPictureResponse::CreatedOrUpdated,
                                   targetUserId, pictures->findUserPictureByUserId(targetUserId));
}

} // namespace network_message_processor_impl
