// The watchers on an organisation of 10,000 users and 1,000 rooms, the
// engine over a warm storage cache as the server runs it.
//
// DisplayNamesUserUpdate: one user renamed through the engine in an unnamed
// public room whose members' names are all cached, at 500 and at 5,000
// members, timed back to back in each iteration; "ratio" is the time at
// 5,000 over the time at 500 (10 = linear in the members); "watcher_ratio"
// the same for the names watcher's own share, the change written behind the
// engine and announced to the watcher alone.
//
// Check*: a permission check as the request path makes it (construct the
// watcher, read its answer, destroy it) against the same decision made by a
// plain function over the same engine reads, in the same iteration;
// "ratio" is the watcher's time over the plain function's. The second run
// of each has 10,000 other listeners connected to Engine::engineEvent;
// "vs_no_listeners" is its watcher time over the first run's.

#include "AddUserToPublicRoomsPermissionWatcher.h"
#include "Attachment.h"
#include "AttachmentDao.h"
#include "AttachmentEngine.h"
#include "BenchSupport.h"
#include "CanCallPermissionWatcher.h"
#include "CreateTextMessagePermissionWatcher.h"
#include "DownloadAttachmentPermissionWatcher.h"
#include "EffectivePermissions.h"
#include "EngineErrorTexts.h"
#include "EngineImpl.h"
#include "Room.h"
#include "RoomDao.h"
#include "RoomEngine.h"
#include "RoomsDisplayNamesWatcher.h"
#include "Storage.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "TextMessageEngine.h"
#include "UpdateTextMessagePermissionWatcher.h"
#include "User.h"
#include "UserDao.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationEngine.h"
#include "UserUpdatedEngineEvent.h"

#include <QObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench_support::Clock;

// Users are numbered 1 to 10000, and the member ranges below are cut from these ids. Rooms 1 and 2
// take 1001 to 1500 and 2001 to 7000, and the other rooms draw from 8001 up, so the groups stay
// disjoint as long as the counts and first ids are changed together.
constexpr qint64 kUserCount = 10000;
constexpr qint64 kRoomCount = 1000;

// Two unnamed public rooms of their own members, each with one member
// renamed in the middle; the renamed users belong to no other room.
constexpr qint64 kSmallRoom = 1;
constexpr qint64 kSmallFirstMember = 1001;
constexpr qint64 kSmallMembers = 500;
// This must lie inside the small room's range: 1250 is the 250th of the members 1001 to 1500. The
// large room's 4500 is likewise the 2500th of 2001 to 7000. A renamed user outside the range would
// change no cached name there.
constexpr qint64 kSmallRenamed = 1250;
constexpr qint64 kLargeRoom = 2;
constexpr qint64 kLargeFirstMember = 2001;
constexpr qint64 kLargeMembers = 5000;
constexpr qint64 kLargeRenamed = 4500;

// Rooms 3 to 1000: odd ones named public rooms of 10 members, even ones
// private rooms of two, drawn from users 8001 to 10000. The checks' actors:
constexpr qint64 kModerator = 9001; // moderates the odd rooms 3..101, in the even ones 4..102
constexpr qint64 kMember = 9002; // member of every room 3..102, no moderator
constexpr qint64 kOutsider = 9003; // in none of the rooms 3..102
constexpr qint64 kAdmin = 1; // active administrator, in no room
constexpr qint64 kWorkRoom = 3; // public, specific and personal layers set
constexpr qint64 kPrivateRoom = 4; // the moderator and the member
// The owner is the member and not the moderator, so when the moderator edits this message,
// ownership cannot be what grants it.
constexpr qint64 kMemberMessage = 50000; // by the member in the work room
constexpr qint64 kFirstAttachment = 60000; // 100 of them on that message

QList<qint64> publicRoomsToAddTo()
{
    QList<qint64> roomIds;
    // Starts at the work room and steps over the even, private rooms. The fiftieth id is 3 + 2 *
    // 49 = 101, the last public room in which the moderator is placed on purpose.
    for (qint64 roomId = 3; roomIds.size() < 50; roomId += 2)
        roomIds.append(roomId);
    return roomIds;
}

QList<qint64> attachmentIds()
{
    QList<qint64> ids;
    for (qint64 i = 0; i < 100; ++i)
        ids.append(kFirstAttachment + i);
    return ids;
}

// Owns the database directory, the engine and the data that the benchmarks share. It is built once
// and reused, so renames made by one run are still there for the next; the checks read nothing
// that a rename changes.
class World
{
public:
    // The order of the steps matters. The rows are written straight to storage first, the pass is
    // finished, and only then does warming read through the engine and ask for the names watcher,
    // which therefore has no inserts to follow. QTemporaryDir replaces the X's with a unique
    // suffix.
    World()
        : m_directory(bench_support::benchFolder()
                      + QStringLiteral("/permission-watchers-bench-XXXXXX"))
    {
        m_path = m_directory.filePath(QStringLiteral("bench.db"));
        m_engine = bench_support::engineOverCache(m_path, &m_storage);
        fill();
        bench_support::finishPass(m_path);
        warm();
    }

    Engine *engine() const { return m_engine.get(); }
    Storage *storage() const { return m_storage; }
    const QString &path() const { return m_path; }

private:
    void fill()
    {
        for (qint64 userId = 1; userId <= kUserCount; ++userId) {
            User user = bench_support::benchUser(userId);
            if (userId == kAdmin) {
                // The user is rebuilt whole with the admin flag, the fifth argument, set to true;
                // the other values are those benchUser gave. It has to happen before the insert,
                // as the row is not written again in this function.
                user = User(user.userId(), user.userName(), user.passwordHash(), user.status(),
                            true, user.properties(), user.createdUtcMillis(),
                            user.lastModifiedUtcMillis());
            }
            m_storage->userDao()->insertUser(user);
        }
        // The empty name leaves the room to be shown by its members' names, so one rename affects
        // the text for each viewer of that room.
        addRoom(kSmallRoom, RoomType::Public, QString(), RoomProperties());
        addRoom(kLargeRoom, RoomType::Public, QString(), RoomProperties());
        for (qint64 i = 0; i < kSmallMembers; ++i)
            addMember(kSmallFirstMember + i, kSmallRoom, false, {});
        for (qint64 i = 0; i < kLargeMembers; ++i)
            addMember(kLargeFirstMember + i, kLargeRoom, false, {});

        for (qint64 roomId = 3; roomId <= kRoomCount; ++roomId) {
            const bool isPublic = roomId % 2 == 1;
            RoomProperties properties;
            // Only the work room gets specific permissions; the others keep default properties.
            // The create check reads the right to send text messages, which is not among the
            // rights set here, so its answer stays granted.
            if (roomId == kWorkRoom) {
                // Layers that take away what the checks do not read, so
                // that every layer is resolved for real.
                RoomPermissions specific;
                specific.setCanShareScreen(PermissionState::Denied);
                specific.setCanSendNudge(PermissionState::Denied);
                properties.setSpecificRoomPermissions(specific);
            }
            addRoom(roomId, isPublic ? RoomType::Public : RoomType::Private,
                    isPublic ? QStringLiteral("room-%1").arg(roomId) : QString(), properties);
            QList<qint64> members;
            // Rooms 3 to 102 start with both actors. A private one is then already full and skips
            // the draw below, while a public one draws 8 more users. Room 4 therefore holds
            // exactly the moderator and the member, as the call check needs.
            if (roomId <= 102) {
                members = {kModerator, kMember};
            }
            const qint64 wanted = isPublic ? 10 : 2;
            for (qint64 i = 0; members.size() < wanted; ++i) {
                // Spreads members over users 8001 to 10000 without randomness, so each build gives
                // the same rooms. In room 3, i = 0 gives 8001 + 21 = 8022 and i = 1 gives 8035. As
                // 13 and 2000 share no factor, the first 2000 values of i give different users,
                // and the loop finds enough of them.
                const qint64 userId = 8001 + (roomId * 7 + i * 13) % 2000;
                // Skipping the outsider keeps that user out of every room, so adding it to the
                // public rooms is not refused as a duplicate. The contains test covers the two
                // seeded actors, whom the draw can also hit.
                if (userId != kOutsider && !members.contains(userId))
                    members.append(userId);
            }
            for (qint64 userId : members) {
                RoomPermissions personal;
                // The personal layer partly reverses the room's own: screen sharing is denied by
                // the room and granted here. Both layers have a value to resolve for this one user
                // in this one room.
                if (userId == kMember && roomId == kWorkRoom) {
                    personal.setCanShareScreen(PermissionState::Granted);
                    personal.setCanIntercomWatchVideo(PermissionState::Denied);
                }
                // The flag follows the user and the room type, not the room range. Public room 141
                // draws the moderator at i = 1, 8001 + (987 + 13) = 9001, and so gets it as its
                // moderator too. In private rooms the flag stays false.
                addMember(userId, roomId, isPublic && userId == kModerator, personal);
            }
        }
        m_storage->textMessageDao()->insertTextMessage(
            TextMessage(kMemberMessage, kMember, kWorkRoom, 0, TextMessageType::Regular,
                        TextMarkupType::TextPlain, QStringLiteral("hello"), TextMessageProperties(),
                        1700000000000, 1700000000000));
        // All the attachments hang on one message in one room, so a download check asks for the
        // same user and room relation a hundred times over.
        for (qint64 attachmentId : attachmentIds()) {
            m_storage->attachmentDao()->insertAttachment(
                Attachment(attachmentId, kMemberMessage, kWorkRoom,
                           AttachmentState::ReadyForDownloadFromServerToClient,
                           QStringLiteral("file-%1").arg(attachmentId), 1000, QByteArray(),
                           AttachmentProperties(), 1700000000000, 1700000000000));
        }
    }

    // Every read the benchmarks make comes from memory afterwards.
    void warm()
    {
        // The names are asked for once per member because a display name is kept per room and
        // viewer. The rename benchmark counts on these entries: a viewer who was not asked for
        // here would give no signal and make the update look cheaper.
        RoomsDisplayNamesWatcher *names = RoomsDisplayNamesWatcher::instance(engine());
        for (qint64 i = 0; i < kSmallMembers; ++i)
            names->roomDisplayName(kSmallRoom, kSmallFirstMember + i);
        for (qint64 i = 0; i < kLargeMembers; ++i)
            names->roomDisplayName(kLargeRoom, kLargeFirstMember + i);
        // The ranges match the rooms the checks use, 3 to 102. A new check with another actor or a
        // room outside them needs its reads added here, or its first calls would not be covered by
        // this warming.
        for (qint64 userId : {kModerator, kMember, kOutsider, kAdmin}) {
            engine()->userEngine()->findUserByUserId(userId);
            for (qint64 roomId = 3; roomId <= 102; ++roomId) {
                engine()->roomEngine()->findRoomByRoomId(roomId);
                effectiveRoomPermissions(userId, roomId, engine());
            }
        }
        engine()->textMessageEngine()->findTextMessageByTextMessageId(kMemberMessage);
        for (qint64 attachmentId : attachmentIds())
            engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    }

    void addRoom(qint64 roomId, RoomType type, const QString &name,
                 const RoomProperties &properties)
    {
        m_storage->roomDao()->insertRoom(
            Room(roomId, type, name, properties, 1700000000000, 1700000000000 + roomId));
    }

    void addMember(qint64 userId, qint64 roomId, bool isModerator, const RoomPermissions &personal)
    {
        UserToRoomRelationProperties properties;
        properties.setIsModerator(isModerator);
        properties.setPersonalRoomPermissions(personal);
        m_storage->userToRoomRelationDao()->insertUserToRoomRelation(
            UserToRoomRelation(userId, roomId, properties));
    }

    // Members are destroyed in reverse order, so the engine goes before the directory, whose
    // destructor removes the database file's folder. Moving the directory below the engine would
    // turn that round.
    QTemporaryDir m_directory;
    QString m_path;
    // A plain pointer that engineOverCache fills in. It is null until then, so fill() can run only
    // after the engine has been made.
    Storage *m_storage = nullptr;
    std::unique_ptr<engine_impl::EngineImpl> m_engine;
};

// Built on first use and destroyed while the application object still
// exists.
std::unique_ptr<World> &worldHolder()
{
    static std::unique_ptr<World> instance;
    return instance;
}

World &world()
{
    // Whichever benchmark runs first pays for building the world. The call comes before the timed
    // loop in each of them, so the cost is not in any figure.
    if (!worldHolder())
        worldHolder() = std::make_unique<World>();
    return *worldHolder();
}

// ---------------------------------------------------------------- names

void renameUser(Engine *engine, qint64 userId, int round)
{
    const User user = engine->userEngine()->findUserByUserId(userId);
    UserProperties properties = user.properties();
    // The nickname alternates with the round, a for odd and b for even, so that each round writes
    // a name different from the round before. With a constant nickname, later rounds could have
    // nothing to change.
    properties.setNickname(round % 2 ? QStringLiteral("renamed-a") : QStringLiteral("renamed-b"));
    engine->userEngine()->updateUser(User(user.userId(), user.userName(), user.passwordHash(),
                                          user.status(), user.isAdmin(), properties,
                                          user.createdUtcMillis(), 1800000000000 + round));
}

// The same change written behind the engine and announced to the names
// watcher alone: its own share of the update.
void renameUserForWatcherOnly(World &world, RoomsDisplayNamesWatcher *names, qint64 userId,
                              int round)
{
    // The old user is read before the write because the event carries both states, the new one
    // first. This read and the write are inside the caller's timed span, so the watcher's share
    // includes them as well as the handler.
    const User user = world.storage()->userDao()->findUserByUserId(userId);
    UserProperties properties = user.properties();
    // These nicknames differ from the ones written through the engine, so this second change in a
    // round is again a real change for the watcher.
    properties.setNickname(round % 2 ? QStringLiteral("watcher-a") : QStringLiteral("watcher-b"));
    const User renamed(user.userId(), user.userName(), user.passwordHash(), user.status(),
                       user.isAdmin(), properties, user.createdUtcMillis(), 1900000000000 + round);
    world.storage()->userDao()->updateUser(renamed);
    names->onEngineEvent(UserUpdatedEngineEvent(renamed, user));
}

void DisplayNamesUserUpdate(benchmark::State &state)
{
    World &w = world();
    RoomsDisplayNamesWatcher *names = RoomsDisplayNamesWatcher::instance(w.engine());
    qint64 signalCount = 0;
    // The lambda refers to a local counter and has no context object to end the connection for it.
    // The watcher outlives this function, so the connection must be cut before returning, or a
    // later signal would write to a dead variable.
    const QMetaObject::Connection counting
        = QObject::connect(names, &RoomsDisplayNamesWatcher::roomDisplayNameChanged,
                           [&signalCount](qlonglong, qlonglong) { ++signalCount; });
    double smallSeconds = 0;
    double largeSeconds = 0;
    double smallWatcherSeconds = 0;
    double largeWatcherSeconds = 0;
    int round = 0;
    for (auto _ : state) {
        ++round;
        const auto start = Clock::now();
        renameUser(w.engine(), kSmallRenamed, round);
        const auto middle = Clock::now();
        renameUser(w.engine(), kLargeRenamed, round);
        const auto end = Clock::now();
        const double small = std::chrono::duration<double>(middle - start).count();
        smallSeconds += small;
        largeSeconds += std::chrono::duration<double>(end - middle).count();
        // Only the rename in the 500-member room is reported as the iteration's time, and the
        // library picks the number of iterations from it. The other three spans appear only in the
        // counters, so a run takes far longer on the clock than its reported time.
        state.SetIterationTime(small);
        const auto watcherStart = Clock::now();
        renameUserForWatcherOnly(w, names, kSmallRenamed, round);
        const auto watcherMiddle = Clock::now();
        renameUserForWatcherOnly(w, names, kLargeRenamed, round);
        const auto watcherEnd = Clock::now();
        smallWatcherSeconds += std::chrono::duration<double>(watcherMiddle - watcherStart).count();
        largeWatcherSeconds += std::chrono::duration<double>(watcherEnd - watcherMiddle).count();
        // Runs after the last clock reading of the round, at rounds 64, 128 and so on, so its cost
        // is in none of the four sums. The call after the loop takes care of the rounds left over.
        if (round % 64 == 0)
            bench_support::commitPass(w.path());
    }
    QObject::disconnect(counting);
    bench_support::commitPass(w.path());
    const double iterations = double(state.iterations());
    state.counters["ms_500"] = smallSeconds * 1000 / iterations;
    state.counters["ms_5000"] = largeSeconds * 1000 / iterations;
    // Both sums cover the same iterations, so they can be divided directly without first taking
    // the averages.
    state.counters["ratio"] = largeSeconds / smallSeconds;
    state.counters["watcher_ms_500"] = smallWatcherSeconds * 1000 / iterations;
    state.counters["watcher_ms_5000"] = largeWatcherSeconds * 1000 / iterations;
    state.counters["watcher_ratio"] = largeWatcherSeconds / smallWatcherSeconds;
    // Every cached viewer's name changes each time, twice per round: 11,000
    // signals.
    state.counters["signals_per_round"] = double(signalCount) / iterations;
}

// ---------------------------------------------------------------- checks
//
// The plain references: the rules' decisions written out over the same
// engine reads, without a watcher object, a connection or a disconnection.

bool granted(PermissionState state)
{
    // Anything other than Granted counts as a refusal, so a right has to be given explicitly to
    // pass.
    return state == PermissionState::Granted;
}

Permission plainEditAsModerator(qint64 textMessageId, qint64 userId, Engine *engine)
{
    const TextMessage message
        = engine->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
    if (message.isNull())
        return Permission::denied(textMessageNotFoundText(textMessageId));
    // The order runs from the widest right to the narrowest: administrator, then moderator of the
    // message's room, then owner. The first that fits decides, and the room is taken from the
    // message, not from the caller.
    if (isUserActiveAdmin(engine->userEngine()->findUserByUserId(userId)))
        return Permission::granted();
    const UserToRoomRelation relation
        = engine->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(
            userId, message.roomId());
    if (!relation.isNull() && relation.properties().isModerator())
        return Permission::granted();
    if (message.userId() == userId) {
        // Owning the message is not enough; the owner's effective rights in that room must also
        // allow it, with separate answers for messages inside and outside a discussion. The
        // benchmarked moderator is granted before this point, so this branch is not part of the
        // measured time.
        return granted(effectiveRoomPermissions(userId, message.roomId(), engine)
                           .canEditOrDeleteOwnTextMessagesIn(message.isInDiscussion()))
            ? Permission::granted()
            : Permission::denied();
    }
    return Permission::denied(QStringLiteral("Requester is not the owner of this text message"));
}

Permission plainCreateMessage(qint64 roomId, qint64 userId, Engine *engine)
{
    return granted(effectiveRoomPermissions(userId, roomId, engine).canSendTextMessagesIn(false))
        ? Permission::granted()
        : Permission::denied();
}

bool plainListensAndTalks(qint64 userId, qint64 roomId, Engine *engine)
{
    const RoomPermissions rights = effectiveRoomPermissions(userId, roomId, engine);
    return granted(rights.canIntercomListen()) && granted(rights.canIntercomTalk());
}

Permission plainCall(qint64 roomId, qint64 userId, Engine *engine)
{
    // The caller's own rights come first, so a refusal here costs no room or member reads.
    if (!plainListensAndTalks(userId, roomId, engine))
        return Permission::denied();
    const Room room = engine->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull())
        return Permission::denied();
    if (room.roomType() == RoomType::Private) {
        for (const UserToRoomRelation &member :
             engine->userToRoomRelationEngine()->selectUserToRoomRelationsByRoomId(roomId)) {
            // The caller was checked above and is skipped. In room 4 that leaves one other member,
            // so a granted call resolves permissions twice in all. Public rooms skip the loop, and
            // there the other members' rights do not matter.
            if (member.userId() != userId && !plainListensAndTalks(member.userId(), roomId, engine))
                return Permission::denied();
        }
    }
    return Permission::granted();
}

Permission plainAddToRooms(qint64 targetUserId, const QList<qint64> &roomIds, qint64 userId,
                           Engine *engine)
{
    UserEngine *users = engine->userEngine();
    RoomEngine *rooms = engine->roomEngine();
    UserToRoomRelationEngine *relations = engine->userToRoomRelationEngine();
    // Every room must pass, and the first that fails gives the answer and its text. An empty list
    // is granted. Lookups are deliberately left inside the loop: six engine reads per room make
    // 300 for the fifty rooms of one check.
    for (qint64 roomId : roomIds) {
        // May the acting user moderate the room...
        const User user = users->findUserByUserId(userId);
        if (user.isNull() || user.status() != UserStatus::Active)
            return Permission::denied();
        const Room room = rooms->findRoomByRoomId(roomId);
        if (room.isNull())
            return Permission::denied(roomNotFoundText(roomId));
        const UserToRoomRelation membership
            = relations->findUserToRoomRelationByUserIdAndRoomId(userId, roomId);
        // This comes before the administrator test below, so an administrator who is not in the
        // room is refused as well. Swapping the two would change the decision.
        if (membership.isNull())
            return Permission::denied(userToRoomRelationNotFoundText(userId, roomId));
        if (room.roomType() != RoomType::Public)
            return Permission::denied();
        if (!membership.properties().isModerator() && !isUserActiveAdmin(user))
            return Permission::denied();
        // ...and may the target join it.
        if (users->findUserByUserId(targetUserId).isNull())
            return Permission::denied(QStringLiteral("User is not exists"));
        const Room targetRoom = rooms->findRoomByRoomId(roomId);
        if (targetRoom.isNull() || targetRoom.roomType() != RoomType::Public)
            return Permission::denied();
        if (!relations->findUserToRoomRelationByUserIdAndRoomId(targetUserId, roomId).isNull())
            return Permission::denied(QStringLiteral("User is already in Room"));
    }
    return Permission::granted();
}

Permission plainDownload(const QList<qint64> &ids, qint64 userId, Engine *engine)
{
    // Two engine reads per attachment, so 200 for a granted check of a hundred. The first missing
    // attachment or missing membership ends it, and an empty list is granted.
    for (qint64 attachmentId : ids) {
        const Attachment attachment
            = engine->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
        if (attachment.isNull())
            return Permission::denied(attachmentNotFoundText(attachmentId));
        if (engine->userToRoomRelationEngine()
                ->findUserToRoomRelationByUserIdAndRoomId(userId, attachment.roomId())
                .isNull())
            return Permission::denied(userToRoomRelationNotFoundText(userId, attachment.roomId()));
    }
    return Permission::granted();
}

// Other parts of the server listening to the engine, as many as asked.
class Listeners
{
public:
    Listeners(Engine *engine, qint64 count)
    {
        m_objects.reserve(size_t(count));
        for (qint64 i = 0; i < count; ++i) {
            // Each object is the context of its connection, so destroying the list also
            // disconnects it from the engine. That keeps one run's listeners out of the next. They
            // are held by pointer because a QObject can be neither copied nor moved.
            auto object = std::make_unique<QObject>();
            QObject::connect(engine, &Engine::engineEvent, object.get(),
                             [](const EngineEvent &event) { benchmark::DoNotOptimize(&event); });
            m_objects.push_back(std::move(object));
        }
    }

private:
    std::vector<std::unique_ptr<QObject>> m_objects;
};

// The watcher time per check of each case's run without other listeners.
std::map<std::string, double> &secondsWithoutListeners()
{
    // Keyed by the short name that each case passes to timeChecks, so the names must differ
    // between cases. The library may call a case several times while it settles the iteration
    // count, and the last call's value stays.
    static std::map<std::string, double> seconds;
    return seconds;
}

template<typename WatcherCheck, typename PlainCheck>
void timeChecks(benchmark::State &state, const std::string &name, int checksPerBatch,
                WatcherCheck watcherCheck, PlainCheck plainCheck)
{
    Engine *engine = world().engine();
    // Connected before any watcher is made and kept until the function returns, so all the checks,
    // including the one before the loop, run with the same number of listeners.
    const Listeners listeners(engine, state.range(0));
    // A refusal may leave a rule early and measure next to nothing, so the case must be granted as
    // well as equal to the plain decision. This also runs both sides once before the clock starts.
    if (!watcherCheck(engine).isGranted() || watcherCheck(engine) != plainCheck(engine)) {
        state.SkipWithError("the watcher and the plain decision disagree, or deny");
        return;
    }
    double watcherSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // A single check is too short for the clock, so a batch is timed as one. The library's own
        // time column is thus per batch, for example 200 checks, while watcher_us and plain_us are
        // per check.
        for (int i = 0; i < checksPerBatch; ++i) {
            Permission permission = watcherCheck(engine);
            // Without this the compiler could drop a result that nobody reads, and above all the
            // plain function's work with it.
            benchmark::DoNotOptimize(permission);
        }
        const auto middle = Clock::now();
        for (int i = 0; i < checksPerBatch; ++i) {
            Permission permission = plainCheck(engine);
            benchmark::DoNotOptimize(permission);
        }
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(middle - start).count();
        watcherSeconds += seconds;
        plainSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(seconds);
    }
    const double checks = double(state.iterations()) * checksPerBatch;
    const double perCheck = watcherSeconds / checks;
    state.counters["watcher_us"] = perCheck * 1e6;
    state.counters["plain_us"] = plainSeconds / checks * 1e6;
    state.counters["ratio"] = watcherSeconds / plainSeconds;
    // The run without listeners must come first, as it stores the value that the second divides
    // by. If it was filtered out, the name is missing from the map and the counter is left out
    // instead of dividing by zero.
    if (state.range(0) == 0)
        secondsWithoutListeners()[name] = perCheck;
    else if (secondsWithoutListeners().count(name))
        state.counters["vs_no_listeners"] = perCheck / secondsWithoutListeners()[name];
}

void CheckEditAsModerator(benchmark::State &state)
{
    timeChecks(
        state, "edit", 200,
        [](Engine *engine) {
            // The watcher is a local of the lambda, so its destruction on return falls inside the
            // timed span, along with its construction and the read of the answer.
            const UpdateTextMessagePermissionWatcher watcher(kMemberMessage, kModerator, engine,
                                                             nullptr);
            return watcher.permission();
        },
        [](Engine *engine) { return plainEditAsModerator(kMemberMessage, kModerator, engine); });
}

void CheckCreateMessageInLayeredPublicRoom(benchmark::State &state)
{
    timeChecks(
        state, "create", 200,
        [](Engine *engine) {
            const CreateTextMessagePermissionWatcher watcher(kWorkRoom, false, kMember, engine,
                                                             nullptr);
            return watcher.permission();
        },
        [](Engine *engine) { return plainCreateMessage(kWorkRoom, kMember, engine); });
}

void CheckCallInPrivateRoom(benchmark::State &state)
{
    timeChecks(
        state, "call", 200,
        [](Engine *engine) {
            const CanCallPermissionWatcher watcher(kPrivateRoom, kModerator, engine, nullptr);
            return watcher.permission();
        },
        [](Engine *engine) { return plainCall(kPrivateRoom, kModerator, engine); });
}

void CheckAddUserToFiftyRooms(benchmark::State &state)
{
    // Static, so the lambdas below can use the list without capturing it, and building it stays
    // outside the timed loop.
    static const QList<qint64> roomIds = publicRoomsToAddTo();
    timeChecks(
        state, "add", 20,
        [](Engine *engine) {
            const AddUserToPublicRoomsPermissionWatcher watcher(kOutsider, roomIds, kModerator,
                                                                engine, nullptr);
            return watcher.permission();
        },
        [](Engine *engine) { return plainAddToRooms(kOutsider, roomIds, kModerator, engine); });
}

void CheckDownloadHundredAttachments(benchmark::State &state)
{
    static const QList<qint64> ids = attachmentIds();
    timeChecks(
        state, "download", 20,
        [](Engine *engine) {
            const DownloadAttachmentPermissionWatcher watcher(ids, kMember, engine, nullptr);
            return watcher.permission();
        },
        [](Engine *engine) { return plainDownload(ids, kMember, engine); });
}

} // namespace

// Manual time makes the library use the values given to SetIterationTime. Without it the column
// would show the whole loop body, including the watcher-only part and the commits.
BENCHMARK(DisplayNamesUserUpdate)->UseManualTime()->Unit(benchmark::kMillisecond);
// The argument is the number of extra listeners. Zero is registered before 10000 because the
// second run compares itself with the first.
BENCHMARK(CheckEditAsModerator)->Arg(0)->Arg(10000)->UseManualTime();
BENCHMARK(CheckCreateMessageInLayeredPublicRoom)->Arg(0)->Arg(10000)->UseManualTime();
BENCHMARK(CheckCallInPrivateRoom)->Arg(0)->Arg(10000)->UseManualTime();
BENCHMARK(CheckAddUserToFiftyRooms)->Arg(0)->Arg(10000)->UseManualTime();
BENCHMARK(CheckDownloadHundredAttachments)->Arg(0)->Arg(10000)->UseManualTime();

int main(int argc, char **argv)
{
    // The callback destroys the world at the point runBenchmarks chooses, instead of leaving it to
    // static destruction after main. If no benchmark built a world, the reset does nothing.
    return bench_support::runBenchmarks(argc, argv, [] { worldHolder().reset(); });
}
