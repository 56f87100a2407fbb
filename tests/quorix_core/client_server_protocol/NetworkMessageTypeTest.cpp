/*
 * Pins the message type numbers, names and their order to one table, kTable, which the first three
 * tests walk and the fourth steps outside of. The values() list is compared with it row by row,
 * then fromInt16Value() is tried with the whole 16-bit range, then the names alone are used to
 * check how requests and responses pair up. The last test builds types straight from enum values
 * and so gets past the mapping to Unknown that fromInt16Value() does. Tests that expect log lines,
 * or expect none, create a LogCapture before the call they look at.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "LogCapture.h"
#include "NetworkMessageType.h"
#include "ProtocolTestPrinters.h"

using client_server_protocol::NetworkMessageType;

namespace {

// One expected message type. The position of a row in kTable matters as much as its content,
// because the first test compares row i with element i of values().
struct Row
{
    // The table is not sorted by this number and has gaps: 78 stands between 4 and 6, and 5 has no
    // row. A position can't be used as a code, nor a code as a position.
    qint16 code;
    // Points at a string literal, so it stays valid for the whole run and can be handed to
    // SCOPED_TRACE or streamed into a failure message without a copy.
    const char *name;
};

// The announced table, in its order.
const Row kTable[] = {
    {0, "Unknown"},
    {1, "HandshakeRequest"},
    {2, "HandshakeResponse"},
    {3, "PingRequest"},
    {4, "PingResponse"},
    {78, "InitConnectionRequest"},
    {6, "InitConnectionResponse"},
    {7, "LoginRequest"},
    {8, "LoginResponse"},
    {9, "SetUserSessionSettingsRequest"},
    {10, "SetUserSessionSettingsResponse"},
    {270, "SetPresenceStatusRequest"},
    {271, "SetPresenceStatusResponse"},
    {268, "SetIdleStateRequest"},
    {269, "SetIdleStateResponse"},
    {14, "PresenceStatusesRequest"},
    {15, "PresenceStatusesResponse"},
    {16, "PresenceStatusChangedEvent"},
    {17, "UserPicturesChecksumRequest"},
    {18, "UserPicturesChecksumResponse"},
    {19, "UserPictureRequest"},
    {20, "UserPictureResponse"},
    {29, "TextMessageDeletedEvent"},
    {112, "CreateAttachmentRequest"},
    {113, "CreateAttachmentResponse"},
    {116, "AttachmentCreatedEvent"},
    {36, "AttachmentDeletedEvent"},
    {117, "AttachmentUpdatedEvent"},
    {39, "AppendAttachmentChunkRequest"},
    {40, "AppendAttachmentChunkResponse"},
    {41, "AttachmentUploadProgressEvent"},
    {42, "AttachmentChunkRequest"},
    {43, "AttachmentChunkResponse"},
    {76, "AttachmentFileInfoRequest"},
    {77, "AttachmentFileInfoResponse"},
    {46, "AttachmentChecksumCalculationProgressBroadcast"},
    {272, "SetUserIntercomSummaryRequest"},
    {273, "SetUserIntercomSummaryResponse"},
    {146, "UserIntercomSummaryUpdatedEvent"},
    {147, "UserIntercomSummariesRequest"},
    {148, "UserIntercomSummariesResponse"},
    {51, "CameraSnapshotBroadcast"},
    {52, "TypingStateBroadcast"},
    {55, "TextMessageSummaryChecksumsRequest"},
    {56, "TextMessageSummaryChecksumsResponse"},
    {57, "TextMessagePagesRequest"},
    {58, "TextMessagePagesResponse"},
    {59, "TextMessageIdToLastModifiedRequest"},
    {60, "TextMessageIdToLastModifiedResponse"},
    {61, "AttachmentSummaryChecksumsRequest"},
    {62, "AttachmentSummaryChecksumsResponse"},
    {63, "AttachmentPagesRequest"},
    {64, "AttachmentPagesResponse"},
    {65, "AttachmentIdToLastModifiedRequest"},
    {66, "AttachmentIdToLastModifiedResponse"},
    {114, "AttachmentsRequest"},
    {115, "AttachmentsResponse"},
    {69, "DataSyncRequiredEvent"},
    {70, "ServerErrorEvent"},
    {74, "UpdateAttachmentStateRequest"},
    {75, "UpdateAttachmentStateResponse"},
    {266, "SetAttachmentFileChecksumRequest"},
    {267, "SetAttachmentFileChecksumResponse"},
    {90, "CreateUserRequest"},
    {91, "CreateUserResponse"},
    {92, "UsersToRoomsChartRequest"},
    {93, "UsersToRoomsChartResponse"},
    {96, "RoomsByRoomIdsRequest"},
    {97, "RoomsByRoomIdsResponse"},
    {99, "UsersByUserIdsRequest"},
    {100, "UsersByUserIdsResponse"},
    {105, "SetUserNameRequest"},
    {106, "SetUserNameResponse"},
    {107, "SetUserPasswordRequest"},
    {108, "SetUserPasswordResponse"},
    {110, "AttachmentThumbnailRequest"},
    {111, "AttachmentThumbnailResponse"},
    {119, "TextMessageCreatedEvent"},
    {120, "TextMessagesRequest"},
    {121, "TextMessagesResponse"},
    {122, "TextMessageUpdatedEvent"},
    {135, "NotifyScreenSharingFinishedCommand"},
    {136, "ScreenSharingFinishedEvent"},
    {132, "UserPictureChangedEvent"},
    {137, "SetAttachmentThumbnailRequest"},
    {138, "SetAttachmentThumbnailResponse"},
    {143, "ServerHealthRequest"},
    {144, "ServerHealthResponse"},
    {149, "PingScoresRequest"},
    {150, "PingScoresResponse"},
    {151, "PingTimesRequest"},
    {152, "PingTimesResponse"},
    {153, "UdpCryptKeyChangedEvent"},
    {157, "SimulateServerCrashRequest"},
    {158, "SimulateServerCrashResponse"},
    {159, "LogoutRequest"},
    {160, "LogoutResponse"},
    {161, "TransmitAudioFrameCommand"},
    {162, "AudioFrameEvent"},
    {163, "TransmitSvcVideoFrameRequest"},
    {164, "TransmitSvcVideoFrameResponse"},
    {165, "SvcVideoFrameEvent"},
    {166, "SvcVideoFrameEventConfirmationCommand"},
    {167, "LatestTextMessagesInRoomRequest"},
    {168, "LatestTextMessagesInRoomResponse"},
    {172, "SetUserProfileFieldsRequest"},
    {173, "SetUserProfileFieldsResponse"},
    {174, "SetUserAdminRoleRequest"},
    {175, "SetUserAdminRoleResponse"},
    {176, "SetUserPictureRequest"},
    {177, "SetUserPictureResponse"},
    {178, "SetUserStatusRequest"},
    {179, "SetUserStatusResponse"},
    {180, "CreatePublicRoomRequest"},
    {181, "CreatePublicRoomResponse"},
    {182, "DeleteRoomRequest"},
    {183, "DeleteRoomResponse"},
    {184, "RenamePublicRoomRequest"},
    {185, "RenamePublicRoomResponse"},
    {186, "CreatePrivateRoomRequest"},
    {187, "CreatePrivateRoomResponse"},
    {188, "SetRoomArchivedRequest"},
    {189, "SetRoomArchivedResponse"},
    {190, "RenameAttachmentRequest"},
    {191, "RenameAttachmentResponse"},
    {192, "DeleteAttachmentRequest"},
    {193, "DeleteAttachmentResponse"},
    {194, "SetPublicRoomModeratorRequest"},
    {195, "SetPublicRoomModeratorResponse"},
    {198, "CreateTextMessageRequest"},
    {199, "CreateTextMessageResponse"},
    {200, "UpdateTextMessageRequest"},
    {201, "UpdateTextMessageResponse"},
    {202, "DeleteTextMessageRequest"},
    {203, "DeleteTextMessageResponse"},
    {204, "SetTextMessageReadTimestampsRequest"},
    {205, "SetTextMessageReadTimestampsResponse"},
    {206, "SearchUserRequest"},
    {207, "SearchUserResponse"},
    {208, "UserThumbnailsRequest"},
    {209, "UserThumbnailsResponse"},
    {210, "SetRoomPinnedRequest"},
    {211, "SetRoomPinnedResponse"},
    {212, "IsUserNameAvailableRequest"},
    {213, "IsUserNameAvailableResponse"},
    {214, "StartCallRequest"},
    {215, "StartCallResponse"},
    {216, "EndCallRequest"},
    {217, "EndCallResponse"},
    {218, "AcceptCallRequest"},
    {219, "AcceptCallResponse"},
    {220, "IncomingCallEvent"},
    {221, "CallAcceptedEvent"},
    {222, "CallEndedEvent"},
    {223, "SetVoIPDeviceTokenRequest"},
    {224, "SetVoIPDeviceTokenResponse"},
    {225, "AddUserToPublicRoomRequest"},
    {226, "AddUserToPublicRoomResponse"},
    {227, "RemoveUserFromPublicRoomRequest"},
    {228, "RemoveUserFromPublicRoomResponse"},
    {229, "SendNudgeRequest"},
    {230, "SendNudgeResponse"},
    {231, "NudgeEvent"},
    {232, "SetTextMessagesReadTimestampsRequest"},
    {233, "SetTextMessagesReadTimestampsResponse"},
    {234, "SetPushNotificationEncryptionKeyRequest"},
    {235, "SetPushNotificationEncryptionKeyResponse"},
    {236, "BasicGlobalPermissionsRequest"},
    {237, "BasicGlobalPermissionsResponse"},
    {238, "SetBasicGlobalPermissionsRequest"},
    {239, "SetBasicGlobalPermissionsResponse"},
    {240, "BasicGlobalPermissionsChangedEvent"},
    {241, "SetRoomNotificationsMutedRequest"},
    {242, "SetRoomNotificationsMutedResponse"},
    {243, "RenewWebApiAccessTokenRequest"},
    {244, "RenewWebApiAccessTokenResponse"},
    {245, "SendScreenVideoFrameRequest"},
    {246, "SendScreenVideoFrameResponse"},
    {247, "ScreenVideoFrameEvent"},
    {248, "SendInviteRequest"},
    {249, "SendInviteResponse"},
    {250, "InviteReceivedEvent"},
    {251, "AcceptInviteRequest"},
    {252, "AcceptInviteResponse"},
    {253, "InviteAcceptedEvent"},
    {254, "DeclineInviteRequest"},
    {255, "DeclineInviteResponse"},
    {256, "InviteDeclinedEvent"},
    {257, "ServerCrashReportsRequest"},
    {258, "ServerCrashReportsResponse"},
    {259, "DeleteServerCrashReportsRequest"},
    {260, "DeleteServerCrashReportsResponse"},
    {261, "SetRemoteControlEnabledRequest"},
    {262, "SetRemoteControlEnabledResponse"},
    {263, "RemoteControlEnabledEvent"},
    {171, "RemoteUserInputEvent"},
    {264, "SetIssueAssigneesRequest"},
    {265, "SetIssueAssigneesResponse"},
    {274, "SetTextMessageUserReactionRequest"},
    {275, "SetTextMessageUserReactionResponse"},
    {276, "SetTextMessageTypeRequest"},
    {277, "SetTextMessageTypeResponse"},
    {278, "SetTextMessagePriorityRequest"},
    {279, "SetTextMessagePriorityResponse"},
    {280, "SetIssueTypeRequest"},
    {281, "SetIssueTypeResponse"},
    {282, "SetIssueStatusRequest"},
    {283, "SetIssueStatusResponse"},
    {284, "SetMeetingDateTimeDurationRequest"},
    {285, "SetMeetingDateTimeDurationResponse"},
    {286, "UserSessionInfosRequest"},
    {287, "UserSessionInfosResponse"},
    {288, "DeleteUserSessionRequest"},
    {289, "DeleteUserSessionResponse"},
    {290, "UserSessionCreatedEvent"},
    {291, "UserSessionDeletedEvent"},
    {292, "UserSessionInfoUpdatedEvent"},
    {293, "BasicPublicRoomPermissionsRequest"},
    {294, "BasicPublicRoomPermissionsResponse"},
    {295, "SetBasicPublicRoomPermissionsRequest"},
    {296, "SetBasicPublicRoomPermissionsResponse"},
    {297, "BasicPublicRoomPermissionsChangedEvent"},
    {298, "SetSpecificRoomPermissionsRequest"},
    {299, "SetSpecificRoomPermissionsResponse"},
    {300, "SetPersonalGlobalPermissionsRequest"},
    {301, "SetPersonalGlobalPermissionsResponse"},
    {302, "SetPersonalRoomPermissionsRequest"},
    {303, "SetPersonalRoomPermissionsResponse"},
    {304, "ForceUserToChangeItsPasswordRequest"},
    {305, "ForceUserToChangeItsPasswordResponse"},
    {306, "BasicPrivateRoomPermissionsRequest"},
    {307, "BasicPrivateRoomPermissionsResponse"},
    {308, "SetBasicPrivateRoomPermissionsRequest"},
    {309, "SetBasicPrivateRoomPermissionsResponse"},
    {310, "BasicPrivateRoomPermissionsChangedEvent"},
    {311, "KeyFrameForScreenSharingRequiredRequest"},
    {312, "KeyFrameForScreenSharingRequiredResponse"},
    {313, "KeyFrameForScreenSharingRequiredEvent"},
    {319, "DirectoryServerOptionsRequest"},
    {320, "DirectoryServerOptionsResponse"},
    {321, "SetDirectoryServerOptionsRequest"},
    {322, "SetDirectoryServerOptionsResponse"},
    {323, "DirectoryServerOptionsChangedEvent"},
    {324, "ServerSslOptionsRequest"},
    {325, "ServerSslOptionsResponse"},
    {326, "SetServerSslOptionsRequest"},
    {327, "SetServerSslOptionsResponse"},
    {328, "ServerSslOptionsChangedEvent"},
    {329, "PushNotificationOptionsRequest"},
    {330, "PushNotificationOptionsResponse"},
    {331, "SetPushNotificationOptionsRequest"},
    {332, "SetPushNotificationOptionsResponse"},
    {333, "PushNotificationOptionsChangedEvent"},
    {334, "TestPushNotificationRequest"},
    {335, "TestPushNotificationResponse"},
    {336, "SmtpServerOptionsRequest"},
    {337, "SmtpServerOptionsResponse"},
    {338, "SetSmtpServerOptionsRequest"},
    {339, "SetSmtpServerOptionsResponse"},
    {340, "SmtpServerOptionsChangedEvent"},
    {341, "SendTestEmailRequest"},
    {342, "SendTestEmailResponse"},
    {343, "UserSelfRegistrationOptionsRequest"},
    {344, "UserSelfRegistrationOptionsResponse"},
    {345, "SetUserSelfRegistrationOptionsRequest"},
    {346, "SetUserSelfRegistrationOptionsResponse"},
    {347, "UserSelfRegistrationOptionsChangedEvent"},
    {348, "UserSelfRegistrationRequirementsRequest"},
    {349, "UserSelfRegistrationRequirementsResponse"},
    {350, "UserSelfRegistrationRequest"},
    {351, "UserSelfRegistrationResponse"},
    {352, "SendEmailAddressVerificationCodeRequest"},
    {353, "SendEmailAddressVerificationCodeResponse"},
    {356, "BroadcastTextMessageRequest"},
    {357, "BroadcastTextMessageResponse"},
    {354, "CheckEmailAddressVerificationCodeRequest"},
    {355, "CheckEmailAddressVerificationCodeResponse"},
    {360, "ClearChatHistoryRequest"},
    {361, "ClearChatHistoryResponse"},
    {362, "ImportUsersRequest"},
    {363, "ImportUsersResponse"},
    {364, "SetAutoAddNewUsersToRoomRequest"},
    {365, "SetAutoAddNewUsersToRoomResponse"},
    {366, "SetCanUsersSelfAddToRoomRequest"},
    {367, "SetCanUsersSelfAddToRoomResponse"},
    {368, "SetCanUsersSelfRemoveFromRoomRequest"},
    {369, "SetCanUsersSelfRemoveFromRoomResponse"},
    {370, "ClonePublicRoomRequest"},
    {371, "ClonePublicRoomResponse"},
    {372, "AddUserToPublicRoomsRequest"},
    {373, "AddUserToPublicRoomsResponse"},
};

// Compares position by position, so two swapped rows fail even though the set of codes is
// unchanged. A new message type needs its row at the same place here as in values(), and the
// literal counts in this suite have to move with it.
TEST(NetworkMessageTypeTest, ValuesHoldTheTableInItsOrder)
{
    const QList<NetworkMessageType> &values = NetworkMessageType::values();
    // This has to be an ASSERT: the loop below uses one index for both sequences, and a longer
    // values() list would read past the end of kTable.
    ASSERT_EQ(values.size(), qsizetype(std::size(kTable)));
    // The size check above would still hold if a row were dropped from both sides at once. The
    // literal makes such a change fail until the number is edited too.
    ASSERT_EQ(values.size(), 291);
    // Compares addresses, not contents: two calls must hand out the same list object, so a list
    // built anew for each call would not do.
    EXPECT_EQ(&values, &NetworkMessageType::values());
    QSet<qint16> seen;
    for (qsizetype i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(kTable[i].name);
        EXPECT_EQ(values.at(i).toInt16(), kTable[i].code);
        EXPECT_EQ(values.at(i).name(), QLatin1String(kTable[i].name));
        // Looks the code up before inserting it, as the reverse order would find the code just
        // added and fail on the first row. It catches one number given to two names, which the
        // comparisons above accept if both sides repeat it.
        EXPECT_FALSE(seen.contains(kTable[i].code));
        seen.insert(kTable[i].code);
    }
    // Index 5 is the sixth row, whose code is 78, which shows again that the list is ordered by
    // the table and not by number. These two checks also tie the enumerators themselves to the
    // list, where the loop has only compared numbers and names.
    EXPECT_EQ(values.at(5).value(), NetworkMessageType::InitConnectionRequest);
    EXPECT_EQ(values.last().value(), NetworkMessageType::AddUserToPublicRoomsResponse);
}

// Tries all 65536 values a qint16 can hold. A number in the table must come back as itself with no
// log line; any other must become Unknown and leave exactly one line that names the number.
TEST(NetworkMessageTypeTest, FromInt16ValueOfEveryNumber)
{
    // Keyed by code for the lookup in the loop. A repeated code would overwrite the earlier entry,
    // and the count at the end would then come out below 291.
    QHash<qint16, QString> names;
    for (const Row &row : kTable) {
        names.insert(row.code, QLatin1String(row.name));
    }
    int known = 0;
    // The counter is an int because a qint16 can never exceed 32767, so with that type the
    // condition would hold for good and the loop would not end.
    for (int v = -32768; v <= 32767; ++v) {
        const qint16 value = qint16(v);
        // Created inside the loop and before the conversion, so that the checks below deal with
        // the lines of this one value.
        LogCapture log;
        const NetworkMessageType type = NetworkMessageType::fromInt16Value(value);
        // Unknown can be reached in two ways, and the log tells them apart: 0 has a row and
        // converts silently, while 5 has none and gives Unknown together with "Unexpected value:
        // 5".
        if (names.contains(value)) {
            ++known;
            // ASSERT is used in this loop so that a broken conversion stops at the first bad value
            // and doesn't report tens of thousands of them.
            ASSERT_EQ(type.toInt16(), value);
            ASSERT_EQ(type.name(), names.value(value));
            ASSERT_TRUE(log.messages().isEmpty()) << v;
        } else {
            ASSERT_EQ(type.value(), NetworkMessageType::Unknown) << v;
            ASSERT_EQ(log.messages(), QStringList {QStringLiteral("Unexpected value: %1").arg(v)});
        }
    }
    // Guards against a sweep that passes by taking the wrong branch: each of the 291 codes must
    // have been met once as a known value.
    EXPECT_EQ(known, 291);
}

// Sorts the names by their ending and checks that a request has a response of the same stem with
// the next number. Only the ending counts: BroadcastTextMessageRequest is a request, and
// SvcVideoFrameEventConfirmationCommand is a command although "Event" occurs inside it.
TEST(NetworkMessageTypeTest, KindsAndPairs)
{
    int requests = 0, responses = 0, events = 0, broadcasts = 0, commands = 0;
    // Filled completely before the second loop starts. A response row comes after its request row,
    // so a single loop would look for responses that are not there yet.
    QHash<QString, qint16> codes;
    for (const Row &row : kTable) {
        codes.insert(QLatin1String(row.name), row.code);
    }
    for (const Row &row : kTable) {
        const QString name = QLatin1String(row.name);
        if (name.endsWith(QLatin1String("Request"))) {
            ++requests;
            // "Request" has seven letters, so PingRequest is cut to "Ping" and becomes
            // PingResponse.
            const QString response = name.chopped(7) + QLatin1String("Response");
            // Stops here if the response is missing, because value() on an absent key returns 0
            // and the next comparison would then report a misleading number.
            ASSERT_TRUE(codes.contains(response)) << row.name;
            // A response is numbered one above its request, as with 270 and 271. The one exception
            // is InitConnectionRequest, whose 78 is answered by 6.
            const qint16 expected = row.code == 78 ? 6 : row.code + 1;
            EXPECT_EQ(codes.value(response), expected) << row.name;
        } else if (name.endsWith(QLatin1String("Response"))) {
            // Responses are only counted. Each request has had to find its own response, so with
            // distinct names the equal totals of 123 below mean that no response is left without a
            // request.
            ++responses;
        } else if (name.endsWith(QLatin1String("Event"))) {
            ++events;
        } else if (name.endsWith(QLatin1String("Broadcast"))) {
            ++broadcasts;
        } else if (name.endsWith(QLatin1String("Command"))) {
            ++commands;
        } else {
            // A name with none of the five endings lands here and fails, unless it is Unknown. A
            // new kind of message therefore needs a branch and a counter of its own.
            EXPECT_EQ(name, QLatin1String("Unknown"));
        }
    }
    // The five totals add up to 290, and Unknown makes it 291, the size of the table. Adding a
    // request and response pair raises the first two by one each.
    EXPECT_EQ(requests, 123);
    EXPECT_EQ(responses, 123);
    EXPECT_EQ(events, 38);
    EXPECT_EQ(broadcasts, 3);
    EXPECT_EQ(commands, 3);
}

// Covers name() for a type constructed directly from an enum value. Such a type keeps its number,
// and name() falls back to the decimal digits and logs a line when it doesn't know the number.
TEST(NetworkMessageTypeTest, NameOfANumberOutsideTheTable)
{
    struct Case
    {
        NetworkMessageType::Value value;
        const char *name;
        // Null means that no line may be logged; otherwise this is the complete text of the only
        // line expected.
        const char *log;
    };
    // MoveAttachmentRequest is a declared enumerator, yet it has no row in kTable and is expected
    // to behave like the bare number 5: its name is "374", not its identifier. The number is in
    // quotes in these lines, unlike in the "Unexpected value" line of fromInt16Value().
    const Case cases[] = {
        {NetworkMessageType::Unknown, "Unknown", nullptr},
        {NetworkMessageType::Value(5), "5", "Unexpected m_value: \"5\""},
        {NetworkMessageType::MoveAttachmentRequest, "374", "Unexpected m_value: \"374\""},
        {NetworkMessageType::Value(-1), "-1", "Unexpected m_value: \"-1\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(NetworkMessageType(c.value).name(), QLatin1String(c.name));
        // Compares whole lists, so a second line logged by the same call fails as well.
        EXPECT_EQ(log.messages(), c.log ? QStringList {QLatin1String(c.log)} : QStringList());
    }
}

} // namespace
