/*
 * Sends a mixed list of records through the import request and checks which of them become
 * accounts, with what password, status and rooms, and which are only logged. The import must stay
 * silent towards the engine's listeners, and connections that existed before it get a single event
 * asking them to sync. The first test therefore drains and marks each client before the request,
 * as only messages after the mark may count. The second test calls the handler directly to check
 * that the engine's signal blocking is put back as it was.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <optional>

#include "DataSyncRequiredEvent.h"
#include "ImportUsersRequest.h"
#include "ImportUsersResponse.h"
#include "LogCapture.h"
#include "RequestWorld.h"
#include "UserToImport.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "impl/ImportUsersRequestHandler.h"

using namespace client_server_protocol;
using namespace request_world;
using network_message_processor_impl::ImportUsersRequestHandler;

namespace {

// The room lists come before status and administrator flag, unlike in the constructor, so that
// most records can be written with name, password and rooms alone.
UserToImport record(const QString &userName, const QString &password,
                    const QList<qint64> &roomIds = {}, const QList<qint64> &moderatedRoomIds = {},
                    UserStatus status = UserStatus::Active, bool isAdmin = false,
                    const UserProperties &properties = UserProperties())
{
    return UserToImport(userName, password, status, isAdmin, properties, roomIds, moderatedRoomIds);
}

// Counts by dynamic type, because the list mixes messages of all kinds; whatever is not a sync
// event adds nothing.
int dataSyncEvents(const Messages &messages)
{
    int count = 0;
    for (const auto &message : messages) {
        count += dynamic_cast<const DataSyncRequiredEvent *>(message.get()) ? 1 : 0;
    }
    return count;
}

} // namespace

// Of the eleven records five become accounts: " frank ", gus, the first grace, heidi and ivan. The
// blank name, both forms of alice, the second grace, the name of 129 characters and judy's
// oversized profile are dropped without failing the request.
TEST(ImportUsersRequestHandlerTest, ImportsRecordsSilentlyAndAsksEarlierClientsToSyncOnce)
{
    World world;
    Client *root = world.loggedIn(kAdminName, kAdminPassword);
    Client *alice = world.loggedIn("alice", seededPassword("alice"));
    Client *bob = world.loggedIn("bob", seededPassword("bob"));
    // Two sessions of one user: each connection hears once.
    Client *carolAtWork = world.loggedIn("carol", seededPassword("carol"));
    Client *carolAtHome = world.loggedIn("carol", seededPassword("carol"));
    Client *const listeners[] = {alice, bob, carolAtWork, carolAtHome};

    UserProperties graceProperties;
    graceProperties.setFirstName(QStringLiteral("Grace"));
    UserProperties hugeProperties;
    hugeProperties.setJobDescription(QString(100000, QLatin1Char('j')));
    const QList<UserToImport> records = {
        record(QStringLiteral("   "), QStringLiteral("pw")),
        record(QStringLiteral("alice"), QStringLiteral("pw"), {seed::kGeneral}),
        record(QStringLiteral(" alice "), QStringLiteral("pw")),
        record(QStringLiteral(" frank "), QStringLiteral("   ")),
        record(QStringLiteral("gus"), QString()),
        record(QStringLiteral("grace"), QStringLiteral(" pw-1 "),
               {seed::kGeneral, seed::kPair, seed::kGeneral, 999}, {seed::kGeneral},
               UserStatus::Suspended, true, graceProperties),
        record(QStringLiteral("heidi"), QStringLiteral("pw-2"), {seed::kPair}, {seed::kPair, 998}),
        record(QStringLiteral("ivan"), QStringLiteral("pw-3"), {seed::kPair}),
        record(QStringLiteral("grace"), QStringLiteral("again"), {seed::kPair}),
        // What user lists could not carry is not stored.
        record(QString(129, QLatin1Char('n')), QStringLiteral("pw-4")),
        record(QStringLiteral("judy"), QStringLiteral("pw-5"), {}, {}, UserStatus::Active, false,
               hugeProperties),
    };

    int engineEvents = 0;
    QObject::connect(world.engine(), &Engine::engineEvent, [&engineEvents] { ++engineEvents; });
    // What the logins brought the others is no part of the import.
    root->drain();
    // Taken after the drain, so that events caused by the logins above are not counted as part of
    // the import.
    const size_t rootMark = root->mark();
    std::vector<size_t> marks;
    for (Client *client : listeners) {
        client->drain();
        marks.push_back(client->mark());
    }
    const qsizetype usersBefore = world.engine()->userEngine()->selectAllUsers().size();

    LogCapture log;
    const auto response = root->request<ImportUsersResponse>(ImportUsersRequest(31, records));
    ASSERT_NE(response, nullptr);
    // Dropped records do not show in the response; it reports no error and the reasons appear only
    // in the log.
    EXPECT_EQ(response->error(), ResponseError());
    // No engine event may get out although five users and several memberships were created. The
    // next check makes sure that the signals were not left blocked.
    EXPECT_EQ(engineEvents, 0);
    EXPECT_FALSE(world.engine()->signalsBlocked());
    // The requester is an earlier user too.
    EXPECT_EQ(dataSyncEvents(root->receivedSince(rootMark)), 1)
        << Client::describe(root->receivedSince(rootMark));
    for (size_t i = 0; i < std::size(listeners); ++i) {
        SCOPED_TRACE(i);
        Client *client = listeners[i];
        // Waiting finds the first event only. The ping exchange after it would bring in a second
        // one, so that the count of one is meaningful.
        client->waitFor<DataSyncRequiredEvent>(marks[i]);
        // Everything sent before a ping's answer is in once it is.
        client->exchange(PingRequest(32, 0, 0));
        EXPECT_EQ(dataSyncEvents(client->receivedSince(marks[i])), 1)
            << Client::describe(client->receivedSince(marks[i]));
    }

    // A room problem does not cost the user the account: 999 comes from grace's list and 998 from
    // heidi's moderated one, and both users are still created.
    for (const char *line : {"The userName required", "The user \"alice\" already exists. Ignored.",
                             "No such Room: 999", "Public room expected", "No such Room: 998",
                             "The user \"grace\" already exists. Ignored.",
                             "The userName is too long: 129 characters. Ignored.",
                             "The profile of \"judy\" is too large. Ignored."}) {
        EXPECT_TRUE(log.contains(QString::fromLatin1(line))) << line;
    }

    UserEngine *users = world.engine()->userEngine();
    UserToRoomRelationEngine *relations = world.engine()->userToRoomRelationEngine();
    EXPECT_EQ(users->selectAllUsers().size(), usersBefore + 5);
    // Has three results: no value when the user is not in the room, false for an ordinary member
    // and true for a moderator.
    const auto membership = [&](const User &user, qint64 roomId) -> std::optional<bool> {
        const UserToRoomRelation relation
            = relations->findUserToRoomRelationByUserIdAndRoomId(user.userId(), roomId);
        if (relation.isNull()) {
            return std::nullopt;
        }
        return relation.properties().isModerator();
    };

    // Checked without the blanks, stored with them; a blank password is
    // replaced by a random one.
    const User frank = users->findUserByUserName(QStringLiteral(" frank "));
    const User gus = users->findUserByUserName(QStringLiteral("gus"));
    ASSERT_FALSE(frank.isNull());
    ASSERT_FALSE(gus.isNull());
    EXPECT_TRUE(users->findUserByUserName(QStringLiteral("frank")).isNull());
    // The random password is unknown, so only the form of its hash can be checked, and that it is
    // neither the hash of an empty password nor that of the blanks.
    for (const User &user : {frank, gus}) {
        EXPECT_NE(user.passwordHash(), User::passwordHash(QString()));
        EXPECT_NE(user.passwordHash(), User::passwordHash(QStringLiteral("   ")));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$"))
                        .match(user.passwordHash())
                        .hasMatch());
    }
    // Two blank passwords must not end up as the same replacement.
    EXPECT_NE(frank.passwordHash(), gus.passwordHash());

    const User grace = users->findUserByUserName(QStringLiteral("grace"));
    ASSERT_FALSE(grace.isNull());
    // The record said " pw-1 ", so unlike the user name the password is stored without its
    // surrounding blanks.
    EXPECT_EQ(grace.passwordHash(), User::passwordHash(QStringLiteral("pw-1")));
    EXPECT_EQ(grace.status(), UserStatus::Suspended);
    EXPECT_TRUE(grace.isAdmin());
    EXPECT_EQ(grace.properties(), graceProperties);
    // The general room was listed twice as ordinary and once as moderated. One membership results,
    // and being moderator wins.
    EXPECT_EQ(membership(grace, seed::kGeneral), std::optional<bool>(true));
    EXPECT_EQ(membership(grace, seed::kPair), std::optional<bool>(false));
    EXPECT_EQ(relations->roomIdsByUserId(grace.userId()),
              QList<qint64>({seed::kGeneral, seed::kPair}));

    // A private room cannot be moderated, and naming it so takes it out of
    // the ordinary memberships too.
    const User heidi = users->findUserByUserName(QStringLiteral("heidi"));
    ASSERT_FALSE(heidi.isNull());
    EXPECT_TRUE(relations->roomIdsByUserId(heidi.userId()).isEmpty());
    const User ivan = users->findUserByUserName(QStringLiteral("ivan"));
    ASSERT_FALSE(ivan.isNull());
    // The same room as an ordinary membership works, so heidi's missing one is due to the
    // moderator list.
    EXPECT_EQ(membership(ivan, seed::kPair), std::optional<bool>(false));

    // The earlier users keep what they had.
    EXPECT_EQ(relations->roomIdsByUserId(seed::kAlice),
              QList<qint64>({seed::kGeneral, seed::kPair}));

    // New users log in with what the import gave them.
    world.loggedIn(QStringLiteral("ivan"), QStringLiteral("pw-3"));
}

// Runs the import once with signals free and once with signals already blocked by the caller. It
// must be silent both times and must not unblock what it did not block.
TEST(ImportUsersRequestHandlerTest, ImportLeavesTheEngineSignalsAsItFoundThem)
{
    World world;
    Engine *engine = world.engine();
    int engineEvents = 0;
    QObject::connect(engine, &Engine::engineEvent, [&engineEvents] { ++engineEvents; });

    for (const bool blockedBefore : {false, true}) {
        SCOPED_TRACE(blockedBefore);
        engine->blockSignals(blockedBefore);
        // Gives quiet-0 and quiet-1; with one name for both passes the second record would be
        // ignored as a duplicate.
        const QString name = QStringLiteral("quiet-%1").arg(int(blockedBefore));
        ImportUsersRequestHandler::doImport({record(name, QStringLiteral("pw"), {seed::kGeneral})},
                                            engine);
        EXPECT_EQ(engine->signalsBlocked(), blockedBefore);
        EXPECT_FALSE(engine->userEngine()->findUserByUserName(name).isNull());
        EXPECT_EQ(engineEvents, 0);
    }
    // The last pass leaves the signals blocked, so they have to be freed before the check that
    // events flow again.
    engine->blockSignals(false);
    // Signals flow again afterwards.
    world.addUser(QStringLiteral("loud"), QStringLiteral("pw"));
    EXPECT_GT(engineEvents, 0);
}
