#include <gtest/gtest.h>

#include "CreateUserRequest.h"
#include "ForceUserToChangeItsPasswordRequest.h"
#include "ForceUserToChangeItsPasswordResponse.h"
#include "ImportUsersRequest.h"
#include "ImportUsersResponse.h"
#include "MessageRows.h"
#include "SetUserNameRequest.h"
#include "SetUserPasswordRequest.h"
#include "SetUserProfileFieldsRequest.h"
#include "SetUserStatusRequest.h"

using namespace client_server_protocol;
using namespace message_rows;

namespace {

const QString kNoError
    = QStringLiteral("error()=ResponseError[m_errorCode.name()=NoError, m_errorText=]");

UserProperties profile()
{
    UserProperties properties;
    properties.setFirstName(QStringLiteral("Ann"));
    properties.setLastName(QStringLiteral("Lee"));
    return properties;
}

// One import record: user cy, password Pw-import-9, Active, administrator,
// empty profile, joining room 3, moderating none.
QByteArray importRecord()
{
    return hexBytes("1a 02000000 6379 1a 0b000000 50772d696d706f72742d39 02 00 01 01")
        + blobItem(UserProperties().toByteArray())
        + hexBytes("12 01000000 0300000000000000 12 00000000");
}

TEST(UserAccountMessagesTest, GoldenRows)
{
    const UserProperties properties = profile();
    const QByteArray profileItem = blobItem(properties.toByteArray());
    const QList<UserToImport> users {UserToImport(QStringLiteral("cy"),
                                                  QStringLiteral("Pw-import-9"), UserStatus::Active,
                                                  true, UserProperties(), {3}, {})};
    checkGolden({
        golden(
            CreateUserRequest(1, QStringLiteral("ann"), QStringLiteral("Pw-secret-1"), properties),
            hexBytes("5a00 06 01000000 1a 03000000 616e6e 1a 0b000000 50772d7365637265742d31")
                + profileItem,
            QStringLiteral("CreateUserRequest[m_userName=ann, m_password.length()=11, "
                           "m_userProperties=%1]")
                .arg(properties.toString())),
        golden(SetUserNameRequest(2, 5, QStringLiteral("bob")),
               "6900 06 02000000 08 0500000000000000 1a 03000000 626f62",
               QStringLiteral("SetUserNameRequest[m_userId=5, m_userName=bob]")),
        golden(SetUserPasswordRequest(3, 5, QStringLiteral("old-pw"), QStringLiteral("new-secret")),
               "6b00 06 03000000 08 0500000000000000 1a 06000000 6f6c642d7077 1a 0a000000 "
               "6e65772d736563726574",
               QStringLiteral("SetUserPasswordRequest[m_userId=5, m_currentPassword.length()=6, "
                              "m_newPassword.length()=10]")),
        golden(SetUserProfileFieldsRequest(4, 5, properties),
               hexBytes("ac00 06 04000000 08 0500000000000000") + profileItem,
               QStringLiteral("SetUserProfileFieldsRequest[m_userId=5, m_userProfileFields=%1]")
                   .arg(properties.toString())),
        golden(SetUserProfileFieldsResponse(4, ResponseError()), "ad00 06 04000000 18 00000000",
               QStringLiteral("SetUserProfileFieldsResponse[requestId()=4, %1]").arg(kNoError)),
        golden(SetUserStatusRequest(5, 5, UserStatus::DeletionInProgress),
               "b200 06 05000000 08 0500000000000000 02 02",
               QStringLiteral(
                   "SetUserStatusRequest[m_userId=5, m_userStatus.name()=DeletionInProgress]")),
        golden(SetUserStatusResponse(5, ResponseError()), "b300 06 05000000 18 00000000",
               QStringLiteral("SetUserStatusResponse[requestId()=5, %1]").arg(kNoError)),
        golden(ForceUserToChangeItsPasswordRequest(6, 5), "3001 06 06000000 08 0500000000000000",
               QStringLiteral("ForceUserToChangeItsPasswordRequest[m_userId=5]")),
        golden(ForceUserToChangeItsPasswordResponse(
                   6, ResponseError(), 5, QStringLiteral("0123456789abcdef0123456789abcdef")),
               "3101 06 06000000 18 00000000 08 0500000000000000 1a 20000000 "
               "30313233343536373839616263646566 30313233343536373839616263646566",
               QStringLiteral("ForceUserToChangeItsPasswordResponse[requestId()=6, %1, m_userId=5, "
                              "m_newTemporaryPassword.length()=32]")
                   .arg(kNoError)),
        golden(ImportUsersRequest(7, users),
               hexBytes("6a01 06 07000000") + blobItem(blobItem(importRecord())),
               QStringLiteral("ImportUsersRequest[m_usersToImport.size()=1]")),
        golden(ImportUsersResponse(7, ResponseError()), "6b01 06 07000000 18 00000000",
               QStringLiteral("ImportUsersResponse[requestId()=7, %1]").arg(kNoError)),
    });
}

TEST(UserAccountMessagesTest, OptionalProfileStatusFallbackAndWholeImport)
{
    const QString emptyProfile = UserProperties().toString();
    const QByteArray createHead
        = hexBytes("5a00 06 01000000 1a 03000000 616e6e 1a 0b000000 50772d7365637265742d31");
    const QByteArray goodRecord = blobItem(importRecord());
    // The second record lacks its last room list.
    const QByteArray shortRecord = blobItem(importRecord().chopped(5));
    const QByteArray twoRecords = goodRecord + shortRecord;
    checkDepartures({
        {"create without a profile",
         &decodeWithDecoder,
         createHead,
         QStringLiteral(
             "CreateUserRequest[m_userName=ann, m_password.length()=11, m_userProperties=%1]")
             .arg(emptyProfile),
         {}},
        {"create with a text for the profile",
         &decodeWithDecoder,
         createHead + hexBytes("1a 01000000 78"),
         {},
         {R"(Wrong args: "ArgList[Int32:1, String[hidden:7], String[hidden:15], String[hidden:5]]")",
          "Cannot create CreateUserRequest from QByteArray"}},
        {"profile item missing",
         &decodeWithDecoder,
         "ac00 06 04000000 08 0500000000000000",
         {},
         {R"(Wrong args: "ArgList[Int32:4, Int64:5]")",
          "Cannot create SetUserProfileFieldsRequest from QByteArray"}},
        {"unreadable profile bytes",
         &decodeWithDecoder,
         "ac00 06 04000000 08 0500000000000000 18 01000000 ff",
         QStringLiteral("SetUserProfileFieldsRequest[m_userId=5, m_userProfileFields=%1]")
             .arg(emptyProfile),
         {}},
        {"status 7",
         &decodeWithDecoder,
         "b200 06 05000000 08 0500000000000000 02 07",
         QStringLiteral("SetUserStatusRequest[m_userId=5, m_userStatus.name()=Suspended]"),
         {"Unexpected intValue: 7"}},
        {"status 1",
         &decodeWithDecoder,
         "b200 06 05000000 08 0500000000000000 02 01",
         QStringLiteral("SetUserStatusRequest[m_userId=5, m_userStatus.name()=Suspended]"),
         {}},
        {"import with a short second record",
         &decodeWithDecoder,
         hexBytes("6a01 06 07000000") + blobItem(twoRecords),
         {},
         {QStringLiteral(R"(Wrong args: "ArgList[Int32:7, ByteArray[hidden:%1]]")")
              .arg(4 + twoRecords.size()),
          "Cannot create ImportUsersRequest from QByteArray"}},
        {"import list bytes that are no list",
         &decodeWithDecoder,
         "6a01 06 07000000 18 01000000 ff",
         {},
         {R"(Wrong args: "ArgList[Int32:7, ByteArray[hidden:5]]")",
          "Cannot create ImportUsersRequest from QByteArray"}},
        {"import with no records",
         &decodeWithDecoder,
         "6a01 06 07000000 18 00000000",
         QStringLiteral("ImportUsersRequest[m_usersToImport.size()=0]"),
         {}},
    });
}

TEST(UserAccountMessagesTest, NullStatusRequestIsActive)
{
    LogCapture log;
    const SetUserStatusRequest null = SetUserStatusRequest::fromArgs(ArgList());
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.userStatus(), UserStatus::Active);
}

} // namespace

namespace {

TEST(UserAccountMessagesTest, PasswordsNeverShow)
{
    const QString marker = QStringLiteral("Mk7-pass-Q9z!");
    const QString other = QStringLiteral("Mk8-newpass-W2y");
    message_rows::checkSecretsHidden(
        CreateUserRequest(1, QStringLiteral("ann"), marker, UserProperties()), {marker});
    message_rows::checkSecretsHidden(SetUserPasswordRequest(2, 5, marker, other), {marker, other});
    message_rows::checkSecretsHidden(
        ForceUserToChangeItsPasswordResponse(3, ResponseError(), 5, marker), {marker});
    message_rows::checkSecretsHidden(
        ImportUsersRequest(4,
                           {UserToImport(QStringLiteral("cy"), marker, UserStatus::Active, false,
                                         UserProperties(), {3}, {4}),
                            UserToImport(QStringLiteral("di"), other, UserStatus::Suspended, true,
                                         UserProperties(), {}, {})}),
        {marker, other});
}

} // namespace
