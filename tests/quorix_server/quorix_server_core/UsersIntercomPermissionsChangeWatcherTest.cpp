/*
 * Checks that sessions' intercom summaries are cut down when the rights behind them change. Each
 * case builds a fresh IntercomWorld with starting summaries, makes one change through the engine
 * or partly past it through the storage, and then compares every session's summary and its count
 * of change signals with what is expected. Dave's sessions start with rooms he is not a member of,
 * so they reveal a refresh that should not have happened. The checks follow the change directly,
 * with no turn of the event loop between, so the refresh has to be finished when the changing call
 * returns.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <functional>

#include "Engine.h"
#include "FilterUserIntercomSummaryByPermissions.h"
#include "Room.h"
#include "RoomDao.h"
#include "RoomDeletedEngineEvent.h"
#include "RoomEngine.h"
#include "RoomPermissions.h"
#include "Storage.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationEngine.h"
#include "WatcherWorld.h"

using namespace engine_test::seed;
using namespace watcher_world;

namespace {

// The same rooms in all four directions.
UserIntercomSummary summary(qint64 userId, const QList<qint64> &roomIds)
{
    // The position of a list matters in the cases below: the first is listening, which loses a
    // room when listening is denied, and the second is talking. The other two stay full in both
    // those cases.
    return UserIntercomSummary(userId, roomIds, roomIds, roomIds, roomIds);
}

RoomPermissions intercomGranted()
{
    RoomPermissions permissions;
    // This right stands over the four below: when it alone is denied for public rooms, general
    // leaves all four lists.
    permissions.setCanUseIntercom(PermissionState::Granted);
    permissions.setCanIntercomListen(PermissionState::Granted);
    permissions.setCanIntercomTalk(PermissionState::Granted);
    permissions.setCanIntercomWatchVideo(PermissionState::Granted);
    permissions.setCanIntercomStreamVideo(PermissionState::Granted);
    return permissions;
}

RoomPermissions intercomGrantedWith(void (RoomPermissions::*set)(PermissionState),
                                    PermissionState state)
{
    // Starts from the set that IntercomWorld installs, so saving the result changes just the one
    // right chosen through the member pointer.
    RoomPermissions permissions = intercomGranted();
    (permissions.*set)(state);
    return permissions;
}

// The room with its own layer taking the talk right away.
Room withTalkDenied(const Room &room)
{
    RoomPermissions specific;
    specific.setCanIntercomTalk(PermissionState::Denied);
    RoomProperties properties = room.properties();
    // Replaces the room's whole own layer, not just its talk right.
    properties.setSpecificRoomPermissions(specific);
    return Room(room.roomId(), room.roomType(), room.roomName(), properties,
                room.createdUtcMillis(), room.lastModifiedUtcMillis() + 1);
}

// Both basic room sets grant the intercom; carol is an administrator. Every
// session names the rooms of its user in all directions, except dave's,
// which names rooms he is in none of: any refresh of his sessions shows.
class IntercomWorld
{
public:
    IntercomWorld()
        : m_world([](Engine *engine) {
            // Runs before the server is built, so these three writes cause no refresh that could
            // be counted.
            engine->serverPropertyEngine()->setBasicPublicRoomPermissions(intercomGranted());
            engine->serverPropertyEngine()->setBasicPrivateRoomPermissions(intercomGranted());
            makeAdmin(engine, kCarol);
        })
    {
        add(kAlice, {kGeneral, kPair});
        add(kBob, {kGeneral, kPair});
        // A second session for bob: a change to his rights must reach both, each with one signal.
        add(kBob, {kGeneral, kPair});
        add(kCarol, {kGeneral});
        add(kDave, {kGeneral, kPair});
        // Connected after the sessions got their starting summaries, so setting those is not
        // counted as a change.
        QObject::connect(
            m_world.sessions(), &UserSessionPool::userSessionUserIntercomSummaryChanged,
            m_world.sessions(), [this](UserSession *session) { ++m_changes[session]; });
    }

    ServerWorld &world() { return m_world; }
    const QList<UserSession *> &sessions() const { return m_sessions; }
    const UserIntercomSummary &initial(UserSession *session) const
    {
        // The session must be one from sessions(); for another, find gives the end iterator, which
        // has no value to read.
        return m_initial.find(session).value();
    }
    // A session that never signalled has no entry, and value() then gives 0.
    int changes(UserSession *session) const { return m_changes.value(session); }

private:
    void add(qint64 userId, const QList<qint64> &roomIds)
    {
        UserSession *session = m_world.createSession(userId);
        session->setUserIntercomSummary(summary(userId, roomIds));
        m_initial.insert(session, session->userIntercomSummary());
        m_sessions.append(session);
    }

    ServerWorld m_world;
    QList<UserSession *> m_sessions;
    QHash<UserSession *, UserIntercomSummary> m_initial;
    QHash<UserSession *, int> m_changes;
};

} // namespace

// Each change that can take an intercom right away refreshes exactly the
// sessions it concerns, once, and only where the permitted summary differs;
// the other sessions are left alone even where a refresh would change them.
TEST(UsersIntercomPermissionsChangeWatcherTest, ChangesRefreshTheSummariesOfTheSessionsConcerned)
{
    struct Case
    {
        const char *name;
        // Gets a world of its own, so a case neither sees nor disturbs the changes of another.
        std::function<void(ServerWorld &)> change;
        // The users whose sessions change, with what they hold afterwards.
        QHash<qint64, UserIntercomSummary> expected;
    };
    // A user missing from the expected hash must keep the starting summary and receive no signal.
    // The entries go by user, so bob's one entry holds for both his sessions.
    const QList<Case> cases = {
        {"bob removed from general",
         [](ServerWorld &w) {
             w.engine()->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(
                 kBob, kGeneral);
         },
         {{kBob, summary(kBob, {kPair})}}},
        {"general deleted with its memberships",
         [](ServerWorld &w) { w.engine()->roomEngine()->deleteRoom(kGeneral); },
         {{kAlice, summary(kAlice, {kPair})},
          {kBob, summary(kBob, {kPair})},
          {kCarol, summary(kCarol, {})}}},
        // Whoever a deletion names is refreshed, even when no membership
        // event came before it.
        {"room deletion alone",
         [](ServerWorld &w) {
             // Deleting through the DAO raises no engine event, so the summaries still name
             // general when the event below is sent by hand.
             UserToRoomRelationDao *memberships = w.storage()->userToRoomRelationDao();
             memberships->deleteUserToRoomRelationByUserIdAndRoomId(kBob, kGeneral);
             memberships->deleteUserToRoomRelationByUserIdAndRoomId(kCarol, kGeneral);
             // Dave is not named in the event and so must keep his summary, although a refresh
             // would empty it.
             emit w.engine()->engineEvent(RoomDeletedEngineEvent(kGeneral, {}, {kBob, kCarol}));
         },
         {{kBob, summary(kBob, {kPair})}, {kCarol, summary(kCarol, {})}}},
        {"bob's own talk right in general denied",
         [](ServerWorld &w) {
             // Only bob's personal layer in general changes: the talk list loses general and keeps
             // the pair room, and the other three lists stay whole.
             UserToRoomRelationProperties properties;
             properties.setPersonalRoomPermissions(intercomGrantedWith(
                 &RoomPermissions::setCanIntercomTalk, PermissionState::Denied));
             w.engine()->userToRoomRelationEngine()->updateUserToRoomRelation(
                 UserToRoomRelation(kBob, kGeneral, properties));
         },
         {{kBob,
           UserIntercomSummary(kBob, {kGeneral, kPair}, {kPair}, {kGeneral, kPair},
                               {kGeneral, kPair})}}},
        // Alice moderates general and carol is an administrator: the room's
        // own layer does not bind them.
        {"general's own talk right denied",
         [](ServerWorld &w) {
             w.engine()->roomEngine()->updateRoom(
                 withTalkDenied(w.engine()->roomEngine()->findRoomByRoomId(kGeneral)));
         },
         {{kBob,
           UserIntercomSummary(kBob, {kGeneral, kPair}, {kPair}, {kGeneral, kPair},
                               {kGeneral, kPair})}}},
        // The room's layer is written past the engine first, so that only
        // the role's loss refreshes anything.
        {"carol no longer an administrator",
         [](ServerWorld &w) {
             w.storage()->roomDao()->updateRoom(
                 withTalkDenied(w.storage()->roomDao()->findRoomByRoomId(kGeneral)));
             // The user is saved again with the fifth argument, the administrator flag, set to
             // false. Bob would lose his talk right in general too if he were refreshed now, so
             // his unchanged summary shows that only carol's sessions were handled.
             const User carol = w.engine()->userEngine()->findUserByUserId(kCarol);
             w.engine()->userEngine()->updateUser(User(
                 carol.userId(), carol.userName(), carol.passwordHash(), carol.status(), false,
                 carol.properties(), carol.createdUtcMillis(), carol.lastModifiedUtcMillis() + 1));
         },
         {{kCarol, UserIntercomSummary(kCarol, {kGeneral}, {}, {kGeneral}, {kGeneral})}}},
        {"carol's profile changed, her role kept",
         [](ServerWorld &w) {
             // With talk already denied in the room, a needless refresh of bob would show. Carol's
             // own would not, since as an administrator she is not bound by this layer.
             w.storage()->roomDao()->updateRoom(
                 withTalkDenied(w.storage()->roomDao()->findRoomByRoomId(kGeneral)));
             const User carol = w.engine()->userEngine()->findUserByUserId(kCarol);
             UserProperties properties = carol.properties();
             properties.setFirstName(QStringLiteral("Caroline"));
             w.engine()->userEngine()->updateUser(
                 User(carol.userId(), carol.userName(), carol.passwordHash(), carol.status(), true,
                      properties, carol.createdUtcMillis(), carol.lastModifiedUtcMillis() + 1));
         },
         {}},
        {"dave joins general",
         [](ServerWorld &w) {
             // Joining is the first event that concerns dave. His refresh keeps general, where he
             // is now a member, and drops the pair room, where he still is not.
             w.engine()->userToRoomRelationEngine()->createUserToRoomRelation(
                 UserToRoomRelation(kDave, kGeneral, UserToRoomRelationProperties()));
         },
         {{kDave, summary(kDave, {kGeneral})}}},
        {"basic public talk denied",
         [](ServerWorld &w) {
             // Unlike the room's own layer, the basic one binds alice although she moderates
             // general; carol, the administrator, keeps everything. Dave's list becomes empty
             // because this change refreshes him as well, and he is in neither room.
             w.engine()->serverPropertyEngine()->setBasicPublicRoomPermissions(intercomGrantedWith(
                 &RoomPermissions::setCanIntercomTalk, PermissionState::Denied));
         },
         {{kAlice,
           UserIntercomSummary(kAlice, {kGeneral, kPair}, {kPair}, {kGeneral, kPair},
                               {kGeneral, kPair})},
          {kBob,
           UserIntercomSummary(kBob, {kGeneral, kPair}, {kPair}, {kGeneral, kPair},
                               {kGeneral, kPair})},
          {kDave, summary(kDave, {})}}},
        {"basic private listening denied",
         [](ServerWorld &w) {
             // The pair room is the private one, so it is the room that leaves the first list,
             // while general stays.
             w.engine()->serverPropertyEngine()->setBasicPrivateRoomPermissions(intercomGrantedWith(
                 &RoomPermissions::setCanIntercomListen, PermissionState::Denied));
         },
         {{kAlice,
           UserIntercomSummary(kAlice, {kGeneral}, {kGeneral, kPair}, {kGeneral, kPair},
                               {kGeneral, kPair})},
          {kBob,
           UserIntercomSummary(kBob, {kGeneral}, {kGeneral, kPair}, {kGeneral, kPair},
                               {kGeneral, kPair})},
          {kDave, summary(kDave, {})}}},
        {"basic public intercom use denied",
         [](ServerWorld &w) {
             w.engine()->serverPropertyEngine()->setBasicPublicRoomPermissions(
                 intercomGrantedWith(&RoomPermissions::setCanUseIntercom, PermissionState::Denied));
         },
         {{kAlice, summary(kAlice, {kPair})},
          {kBob, summary(kBob, {kPair})},
          {kDave, summary(kDave, {})}}},
        // The basic layer reads Inherited as Granted: no right changed.
        {"basic public intercom use set to inherited",
         [](ServerWorld &w) {
             w.engine()->serverPropertyEngine()->setBasicPublicRoomPermissions(intercomGrantedWith(
                 &RoomPermissions::setCanUseIntercom, PermissionState::Inherited));
         },
         {}},
        {"basic public screen sharing denied",
         [](ServerWorld &w) {
             // Screen sharing plays no part in a summary. Dave's untouched rooms show that no
             // refresh ran, not merely that one found nothing to change.
             w.engine()->serverPropertyEngine()->setBasicPublicRoomPermissions(
                 intercomGrantedWith(&RoomPermissions::setCanShareScreen, PermissionState::Denied));
         },
         {}},
        {"basic global password right denied",
         [](ServerWorld &w) {
             GlobalPermissions permissions;
             permissions.setCanChangePassword(PermissionState::Denied);
             w.engine()->serverPropertyEngine()->setBasicGlobalPermissions(permissions);
         },
         {}},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IntercomWorld intercom;
        for (UserSession *session : intercom.sessions()) {
            // Dave is left out because his starting summary is meant not to be permitted. For the
            // others, a room not permitted from the start would vanish on any refresh and be
            // mistaken for the effect of the change.
            if (session->userId() != kDave) {
                ASSERT_EQ(filterUserIntercomSummaryByPermissions(intercom.world().engine(),
                                                                 session->userIntercomSummary()),
                          session->userIntercomSummary())
                    << "the starting summaries must be permitted";
            }
        }
        c.change(intercom.world());
        for (UserSession *session : intercom.sessions()) {
            SCOPED_TRACE(session->userIntercomSummary().toString().toStdString());
            const auto expected = c.expected.find(session->userId());
            if (expected == c.expected.end()) {
                EXPECT_EQ(session->userIntercomSummary(), intercom.initial(session));
                // The count also catches a signal sent without any difference in the summary,
                // which the comparison above cannot see.
                EXPECT_EQ(intercom.changes(session), 0);
            } else {
                EXPECT_EQ(session->userIntercomSummary(), expected.value());
                // Exactly one, even where a change raises more than one event about the same loss:
                // a later refresh must find nothing left to cut.
                EXPECT_EQ(intercom.changes(session), 1);
            }
        }
    }
}
