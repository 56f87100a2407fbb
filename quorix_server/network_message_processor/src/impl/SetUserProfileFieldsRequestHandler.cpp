#include "impl/SetUserProfileFieldsRequestHandler.h"

#include <QDateTime>

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "UserEngine.h"
#include "impl/TextLimits.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetUserProfileFieldsRequest;
using client_server_protocol::SetUserProfileFieldsResponse;

namespace network_message_processor_impl {

SetUserProfileFieldsRequestHandler::SetUserProfileFieldsRequestHandler(
    const SetUserProfileFieldsRequest &request)
    : m_request(request)
{ }

SetUserProfileFieldsRequestHandler::~SetUserProfileFieldsRequestHandler() = default;

Response *SetUserProfileFieldsRequestHandler::handle()
{
    UserEngine *users = server()->engine()->userEngine();
    const qint64 targetUserId = m_request.userId();
    const User target = users->findUserByUserId(targetUserId);
    if (target.isNull()) {
        return new SetUserProfileFieldsResponse(m_request.requestId(),
                                                ResponseError(userNotFoundText(targetUserId)));
    }
    const UserProperties &fields = m_request.userProfileFields();
    // Only the profile: rights and the password and directory flags are
    // not the client's to set here.
    UserProperties properties = target.properties();
    properties.setTitle(fields.title());
    properties.setFirstName(fields.firstName());
    properties.setMiddleName(fields.middleName());
    properties.setLastName(fields.lastName());
    properties.setNickname(fields.nickname());
    properties.setDateOfBirth(fields.dateOfBirth());
    properties.setJobTitle(fields.jobTitle());
    properties.setJobDepartment(fields.jobDepartment());
    properties.setJobDescription(fields.jobDescription());
    properties.setPhoneNumbers(fields.phoneNumbers());
    properties.setSocialProfileUrls(fields.socialProfileUrls());
    properties.setPostalAddresses(fields.postalAddresses());
    // One address only: the first one is the one logins and lookups use.
    properties.setEmailAddress(fields.firstEmailAddress());
    if (properties.toByteArray().size() > kMaxUserProfileBytes) {
        return new SetUserProfileFieldsResponse(
            m_request.requestId(), ResponseError(QStringLiteral("User profile is too large.")));
    }
    users->updateUser(User(target.userId(), target.userName(), target.passwordHash(),
                           target.status(), target.isAdmin(), properties, target.createdUtcMillis(),
                           QDateTime::currentMSecsSinceEpoch()));
    return new SetUserProfileFieldsResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
