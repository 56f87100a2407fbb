/*
 * Checks the functions that work out a user's effective room and server-wide rights, and the
 * administrator and moderator tests beside them. Expected values come from tables written out by
 * hand and from a small model that resolves one right at a time and then applies the dependencies
 * between rights. The tests write layers into a RuleWorld through its engine, ask for the
 * effective set and compare it as text. Rights are addressed by their position in the
 * constructors, 24 for rooms and 7 for the server, so the index numbers here depend on that order.
 */
#include "EffectivePermissions.h"
#include "Engine.h"
#include "LogCapture.h"
#include "RuleWorld.h"
#include "ServerPropertyEngine.h"

#include <QRandomGenerator>
#include <array>
#include <set>

#include <gtest/gtest.h>

namespace {

using W = RuleWorld;
using State = PermissionState;
constexpr PermissionState D = PermissionState::Denied;
constexpr PermissionState G = PermissionState::Granted;
constexpr PermissionState I = PermissionState::Inherited;

using RoomStates = std::array<State, 24>;
using GlobalStates = std::array<State, 7>;

// Built through the constructors, field by field in their declared order,
// so that the expectations do not rest on the code under test.
RoomPermissions roomPermissions(const RoomStates &s)
{
    // Spreads the array over the constructor's parameters, so element i becomes the i-th right.
    // Reordering those parameters would silently shift the indexes used throughout these tests.
    return std::apply([](auto... states) { return RoomPermissions(states...); }, s);
}

GlobalPermissions globalPermissions(const GlobalStates &s)
{
    return std::apply([](auto... states) { return GlobalPermissions(states...); }, s);
}

RoomStates roomStatesOf(State state)
{
    RoomStates s;
    s.fill(state);
    return s;
}

std::string text(const RoomPermissions &permissions)
{
    return permissions.toString().toStdString();
}

// The layering as the permission records define it, one state at a time,
// written from those rules and nothing else.
class ModelResolver
{
public:
    // Layers must be added from the most general to the most specific, because what a layer may
    // hold depends on those below it. The new layer is pushed first, since possibleValues()
    // describes the topmost one, and is then corrected if its state is not allowed there. The
    // first layer is taken as it is.
    void addLayer(State state, bool isRestrictOnly)
    {
        m_layers.push_back({state, isRestrictOnly});
        if (m_layers.size() < 2)
            return;
        const std::vector<State> possible = possibleValues();
        if (std::find(possible.begin(), possible.end(), state) != possible.end())
            return;
        const bool inheritedPossible
            = std::find(possible.begin(), possible.end(), I) != possible.end();
        // A disallowed state falls back to Inherited where that is possible. A restrict-only layer
        // holding G over a basic D thus becomes I, and the result stays D.
        m_layers.back().state = inheritedPossible ? I : D;
    }

    State resolve() const { return resolve(m_layers.size()); }

private:
    struct Layer
    {
        State state;
        bool isRestrictOnly;
    };

    // The last state that is not Inherited wins among the first layerCount layers. Taking a prefix
    // lets possibleValues() ask what held below a restricting layer.
    State resolve(size_t layerCount) const
    {
        State result = I;
        for (size_t i = 0; i < layerCount; ++i) {
            if (m_layers[i].state != I)
                result = m_layers[i].state;
        }
        return result;
    }

    // Lists the states the topmost layer may hold. The erasures below work by position in D, G, I,
    // so their order and the size checks matter.
    std::vector<State> possibleValues() const
    {
        if (m_layers.empty())
            return {};
        std::vector<State> values = {D, G, I};
        if (m_layers.back().isRestrictOnly)
            values.erase(std::find(values.begin(), values.end(), G));
        if (m_layers.size() == 1 && values.size() >= 3)
            values.erase(values.begin() + 2);
        if (m_layers.size() >= 2 && m_layers[m_layers.size() - 2].isRestrictOnly
            && resolve(m_layers.size() - 2) == D && values.size() >= 2)
            values.erase(values.begin() + 1);
        return values;
    }

    std::vector<Layer> m_layers;
};

// A stored Inherited in a basic set reads as granted.
State basicRead(State state)
{
    return state == I ? G : state;
}

// Leftover Inherited must become denied first, because denyIf looks for D alone. The lists already
// include indirect dependents (0 names 4 itself besides 2, which also takes 4), so the order of
// the denyIf calls does not affect the result.
RoomStates modelMerge(RoomStates s)
{
    for (State &state : s) {
        if (state == I)
            state = D;
    }
    const auto denyIf = [&s](int source, std::initializer_list<int> dependents) {
        if (s[source] == D) {
            for (int i : dependents)
                s[i] = D;
        }
    };
    denyIf(0, {2, 4, 6, 22, 23});
    denyIf(2, {4});
    denyIf(1, {3, 5, 7});
    denyIf(3, {5});
    denyIf(12, {13, 14, 15, 16, 11});
    return s;
}

struct ModelMember
{
    bool isMember;
    bool isAdmin;
    bool isActive;
    bool isModerator;
    RoomStates personal;
};

// Membership is tested before the administrator shortcut, so an administrator outside the room
// gets nothing, and a suspended one is treated like other members. A private room uses its basic
// set alone. In a public room a moderator also stops at the basic set, while for others the
// specific layer can only restrict and the personal one follows it.
RoomStates modelEffectiveRoom(const ModelMember &m, bool isPublic, const RoomStates &basicPublic,
                              const RoomStates &basicPrivate, const RoomStates &specific)
{
    if (!m.isMember)
        return roomStatesOf(D);
    if (m.isAdmin && m.isActive)
        return roomStatesOf(G);
    RoomStates resolved;
    for (int i = 0; i < 24; ++i) {
        ModelResolver resolver;
        if (!isPublic) {
            resolver.addLayer(basicRead(basicPrivate[i]), false);
        } else {
            resolver.addLayer(basicRead(basicPublic[i]), false);
            if (!m.isModerator) {
                resolver.addLayer(specific[i], true);
                resolver.addLayer(m.personal[i], false);
            }
        }
        resolved[i] = resolver.resolve();
    }
    return modelMerge(resolved);
}

// Unlike in a public room, no restrict-only layer lies between the two, so a personal grant does
// override a basic denial. Right 6 depends on right 3 and falls with it, even when granted
// personally.
GlobalStates modelEffectiveGlobal(const GlobalStates &basic, const GlobalStates &personal)
{
    GlobalStates s;
    for (int i = 0; i < 7; ++i) {
        ModelResolver resolver;
        resolver.addLayer(basicRead(basic[i]), false);
        resolver.addLayer(personal[i], false);
        s[i] = resolver.resolve() == I ? D : resolver.resolve();
    }
    if (s[3] == D)
        s[6] = D;
    return s;
}

// Overwrites all three layers, so nothing from an earlier call remains in them. The basic sets
// apply to the whole server and the specific set to the open room; personal sets are left alone
// and must be set separately.
void setRoomLayers(W &world, const RoomStates &basicPublic, const RoomStates &basicPrivate,
                   const RoomStates &specific)
{
    ServerPropertyEngine *properties = world.engine()->serverPropertyEngine();
    properties->setBasicPublicRoomPermissions(roomPermissions(basicPublic));
    properties->setBasicPrivateRoomPermissions(roomPermissions(basicPrivate));
    RoomProperties roomProperties = world.room(W::kOpen).properties();
    roomProperties.setSpecificRoomPermissions(roomPermissions(specific));
    world.setRoomProperties(W::kOpen, roomProperties);
}

// Who stands where in the world's open (public) and pair (private) rooms.
struct Who
{
    const char *name;
    qint64 userId;
    bool isAdmin;
    bool isActive;
    bool isModeratorOfOpen;
    // The tests read this as membership of the open room too: false means denied in both.
    bool isInPair;
};

const Who kPeople[] = {
    {"member", W::kMember, false, true, false, true},
    {"moderator", W::kMod, false, true, true, true},
    {"active administrator", W::kRoot, true, true, false, true},
    {"suspended administrator", W::kFrozen, true, false, false, true},
    {"non-member", W::kOutsider, false, true, false, false},
};

// The kPeople table counts the suspended administrator as a member of the pair room, so a test
// that walks the table has to call this first.
void putSuspendedAdminInPair(W &world)
{
    world.join(W::kFrozen, W::kPair);
}

} // namespace

// Every state pair of a public room's layers for every kind of member, with
// each layer uniform so that no dependency interferes.
TEST(EffectivePermissionsTest, LayersByRoleAndRoomType)
{
    W world;
    putSuspendedAdminInPair(world);
    // What the member's personal and the room's specific value make of the
    // basic value B, for a member who does not moderate a public room.
    const auto memberOfPublic = [](State p, State s, State b) {
        // A personal grant cancels the room's denial but never exceeds the basic value: p = G, s =
        // D gives G for b = G, yet D for b = D. The room's own G changes nothing, just like I.
        if (p == D)
            return D;
        if (p == G)
            return b;
        return s == D ? D : b;
    };
    for (const State b : {D, G, I}) {
        for (const State s : {D, G, I}) {
            for (const State p : {D, G, I}) {
                // The private basic value is the opposite of what the public one reads as, so
                // using the wrong basic set would change the answer. For b = I, which reads as
                // granted, it is D.
                const State privateBasic = b == D ? G : D;
                setRoomLayers(world, roomStatesOf(b), roomStatesOf(privateBasic), roomStatesOf(s));
                for (const qint64 userId : {W::kMember, W::kMod, W::kRoot, W::kFrozen}) {
                    world.setPersonalRoomPermissions(userId, W::kOpen,
                                                     roomPermissions(roomStatesOf(p)));
                    world.setPersonalRoomPermissions(userId, W::kPair,
                                                     roomPermissions(roomStatesOf(p)));
                }
                for (const Who &who : kPeople) {
                    SCOPED_TRACE(testing::Message()
                                 << who.name << ", basic " << int(b.value()) << ", specific "
                                 << int(s.value()) << ", personal " << int(p.value()));
                    // Start from the plain member's result; the overrides below go from weakest to
                    // strongest, so the later assignment wins. Moderating the open room touches
                    // inPublic alone, and lack of membership comes last because it beats every
                    // role.
                    State inPublic = memberOfPublic(p, s, basicRead(b));
                    State inPrivate = privateBasic;
                    if (who.isModeratorOfOpen)
                        inPublic = basicRead(b);
                    if (who.isAdmin && who.isActive)
                        inPublic = inPrivate = G;
                    if (!who.isInPair)
                        inPublic = inPrivate = D;
                    EXPECT_EQ(text(effectiveRoomPermissions(who.userId, W::kOpen, world.engine())),
                              text(roomPermissions(roomStatesOf(inPublic))));
                    EXPECT_EQ(text(effectiveRoomPermissions(who.userId, W::kPair, world.engine())),
                              text(roomPermissions(roomStatesOf(inPrivate))));
                }
            }
        }
    }
    EXPECT_EQ(text(effectiveRoomPermissions(W::kMember, W::kMissing, world.engine())),
              text(RoomPermissions::allDenied()));
    EXPECT_EQ(text(effectiveRoomPermissions(W::kMissing, W::kOpen, world.engine())),
              text(RoomPermissions::allDenied()));
}

// Denying one right alone takes exactly its dependents with it, whichever
// layer denies it; Inherited left over counts as denied.
TEST(EffectivePermissionsTest, MergeDependencies)
{
    const std::map<int, std::set<int>> dependents = {
        {0, {2, 4, 6, 22, 23}}, {1, {3, 5, 7}}, {2, {4}}, {3, {5}}, {12, {11, 13, 14, 15, 16}},
    };
    // The expected set has everything granted except the source and the rights listed for it.
    // Denying 12 leaves 11 to 16 denied; denying 5 leaves just 5 denied.
    const auto deniedBy = [&](int source) {
        RoomStates expected = roomStatesOf(G);
        expected[source] = D;
        if (dependents.count(source)) {
            for (int i : dependents.at(source))
                expected[i] = D;
        }
        return roomPermissions(expected);
    };
    for (int source = 0; source < 24; ++source) {
        SCOPED_TRACE(testing::Message() << "right " << source);
        for (const State left : {D, I}) {
            RoomStates states = roomStatesOf(G);
            states[source] = left;
            EXPECT_EQ(text(mergeRoomPermissions(roomPermissions(states))), text(deniedBy(source)));
        }
    }

    // The same through the layers of a real room, for a plain member.
    W world;
    struct Layer
    {
        const char *name;
        std::function<void(W &, const RoomStates &)> set;
    };
    // Each setter puts the other two layers into a neutral state, basic granted and the rest
    // inherited, so the denial can come from the named layer alone and nothing is left over from
    // the previous entry.
    const Layer layers[] = {
        {"basic",
         [](W &w, const RoomStates &s) {
             setRoomLayers(w, s, roomStatesOf(G), roomStatesOf(I));
             w.setPersonalRoomPermissions(W::kMember, W::kOpen, roomPermissions(roomStatesOf(I)));
         }},
        {"specific",
         [](W &w, const RoomStates &s) {
             setRoomLayers(w, roomStatesOf(G), roomStatesOf(G), s);
             w.setPersonalRoomPermissions(W::kMember, W::kOpen, roomPermissions(roomStatesOf(I)));
         }},
        {"personal",
         [](W &w, const RoomStates &s) {
             setRoomLayers(w, roomStatesOf(G), roomStatesOf(G), roomStatesOf(I));
             w.setPersonalRoomPermissions(W::kMember, W::kOpen, roomPermissions(s));
         }},
    };
    for (const Layer &layer : layers) {
        for (const auto &[source, unused] : dependents) {
            SCOPED_TRACE(testing::Message() << layer.name << " denies right " << source);
            RoomStates states = roomStatesOf(layer.name == std::string("basic") ? G : I);
            states[source] = D;
            layer.set(world, states);
            EXPECT_EQ(text(effectiveRoomPermissions(W::kMember, W::kOpen, world.engine())),
                      text(deniedBy(source)));
            // A moderator is untouched by the room's and his own layer.
            const RoomPermissions moderator
                = effectiveRoomPermissions(W::kMod, W::kOpen, world.engine());
            EXPECT_EQ(text(moderator),
                      text(layer.name == std::string("basic") ? deniedBy(source)
                                                              : RoomPermissions::allGranted()));
        }
    }
}

TEST(EffectivePermissionsTest, GlobalLayers)
{
    W world;
    struct Case
    {
        const char *name;
        GlobalStates basic;
        GlobalStates personal;
        GlobalStates expected;
    };
    // Each row lists the seven rights by position. In the last two rows the denied right 3 comes
    // from a different layer, and both times right 6 ends denied despite its personal G.
    const Case cases[] = {
        {"never set", {I, I, I, I, I, I, I}, {I, I, I, I, I, I, I}, {G, G, G, G, G, G, G}},
        {"personal wins", {G, G, G, G, G, G, G}, {D, G, D, G, D, G, D}, {D, G, D, G, D, G, D}},
        {"basic where personal inherits",
         {D, G, D, G, D, G, D},
         {I, I, I, I, I, I, I},
         {D, G, D, G, D, G, D}},
        {"personal grants over basic",
         {D, D, D, D, D, D, D},
         {G, G, G, G, G, G, G},
         {G, G, G, G, G, G, G}},
        {"no password change, no token",
         {G, G, G, G, G, G, G},
         {I, I, I, D, I, I, G},
         {G, G, G, D, G, G, D}},
        {"basic denies password change",
         {G, G, G, D, G, G, G},
         {I, I, I, I, I, I, G},
         {G, G, G, D, G, G, D}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        world.engine()->serverPropertyEngine()->setBasicGlobalPermissions(
            globalPermissions(c.basic));
        for (const qint64 userId : {W::kMember, W::kRoot}) {
            world.setPersonalGlobalPermissions(userId, globalPermissions(c.personal));
            // No administrator shortcut for server-wide rights.
            EXPECT_EQ(effectiveGlobalPermissions(userId, world.engine()).toString().toStdString(),
                      globalPermissions(c.expected).toString().toStdString());
        }
    }
    EXPECT_EQ(effectiveGlobalPermissions(W::kMissing, world.engine()),
              GlobalPermissions::allDenied());
}

// Random layers against the model: a few thousand decisions over every kind
// of member and both room types.
TEST(EffectivePermissionsTest, RandomLayersAgreeWithTheModel)
{
    W world;
    putSuspendedAdminInPair(world);
    // The fixed seed makes a failing round come out the same on every run.
    QRandomGenerator random(20240611);
    // The bound yields 0, 1 or 2, so this relies on the three states having those values.
    const auto randomState = [&random] { return State(State::Value(random.bounded(3))); };
    const auto randomRoomStates = [&] {
        RoomStates s;
        for (State &state : s)
            state = randomState();
        return s;
    };
    int decisions = 0;
    for (int round = 0; round < 250; ++round) {
        const RoomStates basicPublic = randomRoomStates();
        const RoomStates basicPrivate = randomRoomStates();
        const RoomStates specific = randomRoomStates();
        setRoomLayers(world, basicPublic, basicPrivate, specific);
        std::map<qint64, std::pair<RoomStates, RoomStates>> personal;
        for (const Who &who : kPeople) {
            if (!who.isInPair)
                continue;
            personal[who.userId] = {randomRoomStates(), randomRoomStates()};
            world.setPersonalRoomPermissions(who.userId, W::kOpen,
                                             roomPermissions(personal[who.userId].first));
            world.setPersonalRoomPermissions(who.userId, W::kPair,
                                             roomPermissions(personal[who.userId].second));
        }
        for (const Who &who : kPeople) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << who.name);
            // For the non-member nothing was stored, so this lookup inserts a default pair. The
            // model never reads it, as it returns all denied before looking at personal states.
            const auto &[inOpen, inPair] = personal[who.userId];
            const ModelMember open {who.isInPair, who.isAdmin, who.isActive, who.isModeratorOfOpen,
                                    inOpen};
            // Nobody is passed as moderator of the pair room, and the model would ignore the flag
            // in a private room anyway.
            const ModelMember pair {who.isInPair, who.isAdmin, who.isActive, false, inPair};
            EXPECT_EQ(text(effectiveRoomPermissions(who.userId, W::kOpen, world.engine())),
                      text(roomPermissions(
                          modelEffectiveRoom(open, true, basicPublic, basicPrivate, specific))));
            EXPECT_EQ(text(effectiveRoomPermissions(who.userId, W::kPair, world.engine())),
                      text(roomPermissions(
                          modelEffectiveRoom(pair, false, basicPublic, basicPrivate, specific))));
            decisions += 2;
        }
    }
    for (int round = 0; round < 1000; ++round) {
        GlobalStates basic;
        GlobalStates personal;
        for (int i = 0; i < 7; ++i) {
            basic[i] = randomState();
            personal[i] = randomState();
        }
        world.engine()->serverPropertyEngine()->setBasicGlobalPermissions(globalPermissions(basic));
        world.setPersonalGlobalPermissions(W::kMember, globalPermissions(personal));
        SCOPED_TRACE(testing::Message() << "global round " << round);
        EXPECT_EQ(
            effectiveGlobalPermissions(W::kMember, world.engine()).toString().toStdString(),
            globalPermissions(modelEffectiveGlobal(basic, personal)).toString().toStdString());
        ++decisions;
    }
    // 250 rounds of five people in two rooms make 2500 decisions, and the 1000 global rounds bring
    // them to 3500. The total catches a loop that was shortened or skipped.
    EXPECT_EQ(decisions, 3500);
}

TEST(EffectivePermissionsTest, AdministratorAndModeratorTests)
{
    W world;
    LogCapture log;
    struct Case
    {
        const char *name;
        qint64 userId;
        qint64 roomId;
        bool isActiveAdmin;
        bool isModerator;
        bool logsMissingMembership;
    };
    const Case cases[] = {
        {"active administrator", W::kRoot, W::kOpen, true, false, false},
        {"suspended administrator", W::kFrozen, W::kOpen, false, false, false},
        {"being deleted", W::kLeaving, W::kOpen, false, false, false},
        {"moderator", W::kMod, W::kOpen, false, true, false},
        {"moderator elsewhere", W::kMod, W::kPair, false, false, false},
        {"not a member", W::kOutsider, W::kOpen, false, false, true},
        {"missing user", W::kMissing, W::kOpen, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both log checks below must see messages of the current case alone.
        log.clear();
        EXPECT_EQ(isUserActiveAdmin(c.userId, world.engine()), c.isActiveAdmin);
        EXPECT_EQ(isUserActiveAdmin(world.user(c.userId)), c.isActiveAdmin);
        EXPECT_EQ(isRoomModerator(c.userId, c.roomId, world.engine()), c.isModerator);
        // The escaped quotes are part of the expected message, as QDebug puts them around a
        // QString it prints.
        const QString line
            = QStringLiteral("\"UserToRoomRelation not found by userId=%1 and roomId=%2.\"")
                  .arg(c.userId)
                  .arg(c.roomId);
        // A non-member is no moderator, which is no fault: nothing critical.
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList());
        // On a QStringList, contains() looks for an entry equal to the whole line, so a longer
        // message that merely includes it does not match.
        EXPECT_EQ(log.messages(QtDebugMsg).contains(line), c.logsMissingMembership);
    }
}
