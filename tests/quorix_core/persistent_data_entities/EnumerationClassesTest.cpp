/*
 * Pins the enumeration classes to their numbers, names, fallbacks and log lines, so that a
 * renumbered or renamed member fails here. Two templates carry the bulk: checkTable drives fromInt
 * with members and with numbers outside the table, while checkNameOutsideTable casts a number
 * straight into a class to reach name() without the fallback of fromInt. A LogCapture has to exist
 * before the call whose log lines are compared. The remaining tests cover what a table cannot
 * show: status transitions, the lists given by values(), and the helpers isMobile and
 * overriddenBy.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <utility>
#include <vector>

#include "AttachmentDownloadTaskState.h"
#include "AttachmentState.h"
#include "AttachmentUploadTaskState.h"
#include "ClientType.h"
#include "IssueStatus.h"
#include "IssueType.h"
#include "LocalDataItemDataType.h"
#include "LogCapture.h"
#include "PermissionState.h"
#include "PresenceStatus.h"
#include "RoomType.h"
#include "ServerPropertyType.h"
#include "TextMarkupType.h"
#include "TextMessagePriority.h"
#include "TextMessageType.h"
#include "UserPropertyKey.h"
#include "UserStatus.h"

namespace {

using Members = std::vector<std::pair<int, const char *>>;

// Checks the whole table of one class: every member round-trips through
// fromInt without a log line and shows its exact name; each probe outside
// the table gives the fallback with one critical line.
template<typename T>
void checkTable(const Members &members, const std::vector<int> &outside, typename T::Value fallback,
                const QString &message, bool withSourcePosition = true)
{
    for (const auto &[number, name] : members) {
        SCOPED_TRACE(name);
        // A fresh capture for every member keeps the lines of one conversion from being counted
        // against the next.
        LogCapture log;
        const T value = T::fromInt(number);
        EXPECT_EQ(int(value.value()), number);
        EXPECT_EQ(value.name(), QString::fromLatin1(name));
        EXPECT_TRUE(log.messages().isEmpty());
    }
    for (int number : outside) {
        // The probes have no name to show, so the number itself marks the failing one in the
        // output.
        SCOPED_TRACE(number);
        LogCapture log;
        EXPECT_EQ(T::fromInt(number), T(fallback));
        const QStringList critical = log.messages(QtCriticalMsg);
        // The assertion must stop here when the count is wrong, because first() on an empty list
        // is invalid. It leaves only this instantiation of checkTable; the calls after it in the
        // test still run.
        ASSERT_EQ(critical.size(), 1);
        // The caller passes the text up to the colon, and the space and number are added here:
        // "Unexpected value:" with 6 gives "Unexpected value: 6".
        EXPECT_EQ(critical.first(), message + QLatin1Char(' ') + QString::number(number));
        // Compares two booleans, so with withSourcePosition false the check demands that the
        // function name does not mention fromInt.
        EXPECT_EQ(log.entries().first().function.contains(QStringLiteral("fromInt")),
                  withSourcePosition);
    }
}

// name() of a number cast into the class: the number as text, with a
// critical line that shows it quoted or plain depending on the class.
template<typename T>
void checkNameOutsideTable(int number, bool quoted)
{
    SCOPED_TRACE(number);
    LogCapture log;
    // The cast goes around fromInt, which would have replaced the number by the fallback. name()
    // runs exactly once while the capture is alive, as the list compared below holds a single
    // line.
    EXPECT_EQ(T(typename T::Value(number)).name(), QString::number(number));
    const QString shown = quoted ? QLatin1Char('"') + QString::number(number) + QLatin1Char('"')
                                 : QString::number(number);
    EXPECT_EQ(log.messages(QtCriticalMsg),
              QStringList {QStringLiteral("Unexpected m_value: ") + shown});
}

} // namespace

TEST(EnumerationClassesTest, TablesFallbacksAndLogLines)
{
    // The classes word their fromInt message in one of two ways, and each row below names the one
    // its class uses.
    const QString value = QStringLiteral("Unexpected value:");
    const QString intValue = QStringLiteral("Unexpected intValue:");

    // The fallback is Suspended, not the zero member Active, so an unknown number does not read as
    // an active user.
    checkTable<UserStatus>({{0, "Active"}, {1, "Suspended"}, {2, "DeletionInProgress"}}, {3, -1},
                           UserStatus::Suspended, intValue);
    // Unknown numbers read as Inherited, the state that leaves the decision to another layer,
    // rather than as a grant or a denial.
    checkTable<PermissionState>({{0, "Denied"}, {1, "Granted"}, {2, "Inherited"}}, {-1, 3},
                                PermissionState::Inherited, intValue);
    // This table starts at 1, so 0 is a probe here and not a member.
    checkTable<TextMarkupType>(
        {{1, "TextPlain"}, {2, "TextHtml"}, {3, "TextMarkdown"}, {4, "TextCode"}, {5, "TextLatex"}},
        {0, 6}, TextMarkupType::TextPlain, value);
    checkTable<TextMessagePriority>(
        {{0, "Blocker"}, {1, "Critical"}, {2, "High"}, {3, "Normal"}, {4, "Low"}, {5, "Trivial"}},
        {9, -1}, TextMessagePriority::Normal, value);
    // 256 and 512 do not fit into 8 bits; cut down to one byte both would become 0 and read as
    // Regular. The probes 1 and 255 lie in the gap below Issue.
    checkTable<TextMessageType>({{0, "Regular"}, {256, "Issue"}, {512, "Meeting"}}, {1, 255, 1024},
                                TextMessageType::Regular, value);
    checkTable<IssueType>({{1, "Task"},
                           {2, "Subtask"},
                           {3, "Bug"},
                           {4, "Epic"},
                           {5, "Story"},
                           {6, "FeatureRequest"},
                           {7, "MergeRequest"}},
                          {0, 8}, IssueType::Task, value);
    // 6 is a hole between Done and Declined. It is probed so that a plain range check from 1 to 7
    // would fail.
    checkTable<IssueStatus>({{1, "Backlog"},
                             {2, "ToDo"},
                             {3, "InProgress"},
                             {4, "ToVerify"},
                             {5, "Done"},
                             {7, "Declined"}},
                            {0, 6, 8}, IssueStatus::Backlog, value);
    checkTable<RoomType>({{0, "Private"}, {1, "Public"}}, {2, -1}, RoomType::Private, value);
    // The numbers have several holes, and each number in them is probed (2 to 4, 6, 10 and 11),
    // along with 0 and 16 just outside the ends.
    checkTable<AttachmentState>({{1, "Initial"},
                                 {5, "ChecksumCalculationOnClientSideInProgress"},
                                 {7, "ChecksumCalculationOnClientSideFailed"},
                                 {8, "UploadFromClientToServerInProgress"},
                                 {9, "UploadFromClientToServerFailed"},
                                 {12, "ChecksumVerificationOnServerSideInProgress"},
                                 {13, "ChecksumVerificationOnServerSideMismatch"},
                                 {14, "ChecksumVerificationOnServerSideFailed"},
                                 {15, "ReadyForDownloadFromServerToClient"}},
                                {0, 2, 3, 4, 6, 10, 11, 16}, AttachmentState::Initial, intValue);
    checkTable<LocalDataItemDataType>(
        {{0, "Undefined"}, {1, "TextMessagesReadTimestamps"}, {2, "StorageCache"}}, {3},
        LocalDataItemDataType::Undefined, value);
    // 5 is a hole in the middle of the table and must give Undefined like a number past the end.
    checkTable<ServerPropertyType>({{0, "Undefined"},
                                    {1, "BasicGlobalPermissions"},
                                    {2, "WebApiAccessTokens"},
                                    {3, "BasicPublicRoomPermissions"},
                                    {4, "BasicPrivateRoomPermissions"},
                                    {6, "ServerSslOptions"},
                                    {7, "PushNotificationOptions"},
                                    {8, "DirectoryServerOptions"},
                                    {9, "SmtpServerOptions"},
                                    {10, "UserSelfRegistrationOptions"},
                                    {11, "QuorixServerId"},
                                    {12, "SelfSignedSslCertificateOptions"}},
                                   {5, 13}, ServerPropertyType::Undefined, value);
    checkTable<UserPropertyKey>({{0, "Undefined"},
                                 {1, "Title"},
                                 {2, "FirstName"},
                                 {3, "MiddleName"},
                                 {4, "LastName"},
                                 {5, "Nickname"},
                                 {6, "DateOfBirth"},
                                 {7, "JobTitle"},
                                 {8, "JobDepartment"},
                                 {9, "JobDescription"},
                                 {10, "PhoneNumbers"},
                                 {11, "EmailAddresses"},
                                 {12, "SocialProfileUrls"},
                                 {13, "PostalAddresses"},
                                 {14, "PersonalGlobalPermissions"},
                                 {15, "IsUserForcedToChangeItsPassword"},
                                 {16, "IsUserFromDirectoryServer"},
                                 {17, "UserAvatar"}},
                                {18, -1}, UserPropertyKey::Undefined, intValue);
    // 3 is outside this table although the download class in the next check has a member with that
    // number.
    checkTable<AttachmentUploadTaskState>({{1, "Active"}, {2, "Paused"}}, {0, 3},
                                          AttachmentUploadTaskState::Active, value);
    checkTable<AttachmentDownloadTaskState>({{1, "Active"}, {2, "Paused"}, {3, "Completed"}},
                                            {0, 4}, AttachmentDownloadTaskState::Active, value);
    checkTable<ClientType>({{0, "Unknown"},
                            {1, "Windows"},
                            {2, "MacOS"},
                            {3, "LinuxDesktop"},
                            {4, "Android"},
                            {5, "iOS"},
                            {6, "Web"}},
                           {7, -1}, ClientType::Unknown, intValue);
    // The last argument is false because this class logs without the function name. 4 is the hole
    // between Away and BusyWorking.
    checkTable<PresenceStatus>({{0, "Undefined"},
                                {1, "Offline"},
                                {2, "Available"},
                                {3, "Away"},
                                {5, "BusyWorking"},
                                {6, "Sleeping"},
                                {7, "BusyMeeting"}},
                               {4, 8}, PresenceStatus::Undefined, intValue, false);
}

TEST(EnumerationClassesTest, NameOfValueOutsideTableForEveryClass)
{
    // Every number here lies outside the table of its class, in a hole or just past an end. The
    // flag is false for AttachmentState, ClientType and PresenceStatus, whose log lines show the
    // number without quotes.
    checkNameOutsideTable<UserStatus>(3, true);
    checkNameOutsideTable<PermissionState>(3, true);
    checkNameOutsideTable<TextMarkupType>(0, true);
    checkNameOutsideTable<TextMessagePriority>(6, true);
    checkNameOutsideTable<TextMessageType>(1, true);
    checkNameOutsideTable<IssueType>(8, true);
    checkNameOutsideTable<IssueStatus>(6, true);
    checkNameOutsideTable<RoomType>(2, true);
    checkNameOutsideTable<AttachmentState>(10, false);
    checkNameOutsideTable<LocalDataItemDataType>(3, true);
    checkNameOutsideTable<ServerPropertyType>(5, true);
    checkNameOutsideTable<UserPropertyKey>(18, true);
    checkNameOutsideTable<AttachmentUploadTaskState>(3, true);
    checkNameOutsideTable<AttachmentDownloadTaskState>(4, true);
    checkNameOutsideTable<ClientType>(7, false);
    checkNameOutsideTable<PresenceStatus>(4, false);
}

TEST(EnumerationClassesTest, FromIntLogsWithSourcePositionExceptPresenceStatus)
{
    {
        // Each capture lives in its own block, so the first is gone before the second one starts
        // and each sees one entry.
        LogCapture log;
        UserStatus::fromInt(3);
        ASSERT_EQ(log.entries().size(), 1);
        EXPECT_TRUE(log.entries().first().function.contains(QStringLiteral("fromInt")));
    }
    {
        LogCapture log;
        PresenceStatus::fromInt(4);
        ASSERT_EQ(log.entries().size(), 1);
        // Stricter than the check in checkTable: the function name must be empty, not merely free
        // of fromInt.
        EXPECT_TRUE(log.entries().first().function.isEmpty());
    }
}

TEST(EnumerationClassesTest, NameOfValueOutsideTableShowsNumber)
{
    struct Case
    {
        const char *name;
        // Holds what name() returned while the array was being built; logLine is the message
        // expected from that same call.
        QString text;
        QString logLine;
    };
    // Has to be declared before the array, because the name() calls in its initializers are what
    // writes the log. Braced initializers are evaluated in order, so line i belongs to row i.
    LogCapture log;
    const Case cases[] = {
        {"quoted", UserStatus(UserStatus::Value(9)).name(),
         QStringLiteral("Unexpected m_value: \"9\"")},
        {"quoted 16 bit", TextMessageType(TextMessageType::Value(300)).name(),
         QStringLiteral("Unexpected m_value: \"300\"")},
        {"plain attachment state", AttachmentState(AttachmentState::Value(2)).name(),
         QStringLiteral("Unexpected m_value: 2")},
        {"plain client type", ClientType(ClientType::Value(7)).name(),
         QStringLiteral("Unexpected m_value: 7")},
        {"plain presence", PresenceStatus(PresenceStatus::Value(4)).name(),
         QStringLiteral("Unexpected m_value: 4")},
    };
    const QStringList lines = log.messages(QtCriticalMsg);
    // Guards the indexed access below, which would run past the end if a call had logged nothing.
    ASSERT_EQ(lines.size(), int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Ties the two expected values together: section from the third word of the line
        // Unexpected m_value: "300" gives "300" in quotes, and without the quotes it must equal
        // the returned text 300.
        EXPECT_EQ(cases[i].text,
                  cases[i].logLine.section(QLatin1Char(' '), 2).remove(QLatin1Char('"')));
        EXPECT_EQ(lines.at(int(i)), cases[i].logLine);
    }
}

TEST(EnumerationClassesTest, UserStatusTransitions)
{
    // Rows are the current status and columns the new one, both in the order Active, Suspended,
    // DeletionInProgress. The diagonal is false, so staying in place is no transition, and a
    // deletion in progress can only go back to Suspended.
    const bool allowed[3][3] = {
        {false, true, true},
        {true, false, true},
        {false, true, false},
    };
    for (int from = 0; from < 3; ++from) {
        for (int to = 0; to < 3; ++to) {
            SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(from).arg(to).toStdString());
            EXPECT_EQ(UserStatus::fromInt(from).isTransitionAllowed(UserStatus::Value(to)),
                      allowed[from][to]);
        }
    }
    // Created after the loops so that it holds only the lines of the next call. A target outside
    // the table is refused and logged once, even from Active, which may move to both other
    // members.
    LogCapture log;
    EXPECT_FALSE(UserStatus(UserStatus::Active).isTransitionAllowed(UserStatus::Value(5)));
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList {QStringLiteral("Unexpected newValue: 5")});
}

TEST(EnumerationClassesTest, ValuesListsInAscendingOrder)
{
    // The parentheses around the expected list are needed, because the preprocessor would
    // otherwise split the macro arguments at the commas inside the braces.
    EXPECT_EQ(UserStatus::values(),
              (QList<UserStatus> {UserStatus::Active, UserStatus::Suspended,
                                  UserStatus::DeletionInProgress}));
    EXPECT_EQ(PermissionState::values(),
              (QList<PermissionState> {PermissionState::Denied, PermissionState::Granted,
                                       PermissionState::Inherited}));
    const QList<IssueStatus> statuses = IssueStatus::values();
    ASSERT_EQ(statuses.size(), 6);
    QList<int> numbers;
    for (const IssueStatus &s : statuses) {
        numbers.append(s.value());
    }
    // The list skips 6 just as the table does, so a values() that counted from first to last would
    // fail.
    EXPECT_EQ(numbers, (QList<int> {1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(IssueType::values().size(), 7);
    EXPECT_EQ(IssueType::values().first(), IssueType(IssueType::Task));
    const QList<UserPropertyKey> keys = UserPropertyKey::values();
    // The loop below is bounded by the size of the list itself, so without this check a list that
    // is too short would pass.
    ASSERT_EQ(keys.size(), 18);
    for (int i = 0; i < keys.size(); ++i) {
        // The keys run from 0 to 17 without a hole, so position and number must agree.
        EXPECT_EQ(int(keys.at(i).value()), i);
    }
}

TEST(EnumerationClassesTest, ClientTypeIsMobileForAndroidAndIosOnly)
{
    for (int i = 0; i <= 6; ++i) {
        SCOPED_TRACE(i);
        // 4 is Android and 5 is iOS; the loop covers the whole table, so Unknown is checked to be
        // not mobile as well.
        EXPECT_EQ(ClientType::fromInt(i).isMobile(), i == 4 || i == 5);
    }
}

TEST(EnumerationClassesTest, PermissionStateOverriddenBy)
{
    // Runs through all nine pairs: an overriding Inherited keeps the base, while Denied and
    // Granted replace it whatever it was. No restriction applies at this level; that belongs to
    // the resolvers.
    for (PermissionState base : PermissionState::values()) {
        EXPECT_EQ(base.overriddenBy(PermissionState::Inherited), base);
        EXPECT_EQ(base.overriddenBy(PermissionState::Denied),
                  PermissionState(PermissionState::Denied));
        EXPECT_EQ(base.overriddenBy(PermissionState::Granted),
                  PermissionState(PermissionState::Granted));
    }
}
