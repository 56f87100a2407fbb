/*
 * Checks permission sets and the resolvers that stack them. The first half fixes the byte form:
 * blobs built by hand with pairBytes and blobOf are read and written by GlobalPermissions and
 * RoomPermissions, including older, damaged and nearly regular input. The second half feeds layers
 * from the bottom up into the resolvers and compares the outcome with rules written out in the
 * tests. Both halves rest on the numbers Denied 0, Granted 1 and Inherited 2, and on pairs of ten
 * bytes whose keys count from 1.
 */
#include <gtest/gtest.h>

#include "GlobalPermissions.h"
#include "GlobalPermissionsResolver.h"
#include "LogCapture.h"
#include "PermissionStateResolver.h"
#include "RoomPermissions.h"
#include "RoomPermissionsResolver.h"
#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"

namespace {

// Short names keep the tables of states below readable as rows of letters.
constexpr PermissionState::Value D = PermissionState::Denied;
constexpr PermissionState::Value G = PermissionState::Granted;
constexpr PermissionState::Value I = PermissionState::Inherited;

// One blob pair written out by hand: Int16 key, then a ByteArray holding a
// one-item list with the Int8 state.
QByteArray pairBytes(int key, int state)
{
    QByteArray bytes;
    // The key goes low byte first with a zero high byte, so this helper only suits keys below 256.
    bytes.append(char(0x04)).append(char(key)).append(char(0));
    // The four bytes after the type byte are the length of the inner list, 2, low byte first. A
    // pair is thus ten bytes long, with the type of the state at offset 8 and the state itself at
    // offset 9; tests below patch and slice blobs by these offsets.
    bytes.append(QByteArray::fromHex("1802000000")).append(char(0x02)).append(char(state));
    return bytes;
}

// Joins one pair per state, with keys counted from 1: the state at index 0 belongs to key 1. The
// order of the list is therefore the order of the keys.
QByteArray blobOf(const QList<int> &states)
{
    QByteArray bytes;
    for (int i = 0; i < states.size(); ++i) {
        bytes += pairBytes(i + 1, states.at(i));
    }
    return bytes;
}

} // namespace

TEST(PermissionsTest, GlobalPermissionsGoldenBlob)
{
    const GlobalPermissions permissions(D, G, I, D, G, I, G);
    // The same seven states as in the constructor above, as numbers, which also fixes that its
    // arguments come in key order.
    const QByteArray expected = blobOf({0, 1, 2, 0, 1, 2, 1});
    EXPECT_EQ(permissions.toByteArray().toHex(), expected.toHex());
    // Pins the helper to literal bytes, as a mistake shared by pairBytes and the class would
    // otherwise go unnoticed.
    EXPECT_EQ(pairBytes(1, 0).toHex(),
              QByteArray("0401001802000000020"
                         "0"));

    GlobalPermissions read;
    ASSERT_TRUE(GlobalPermissions::fromByteArray(expected, &read));
    EXPECT_EQ(read, permissions);
    // Inherited is written out like any other state, so a default object gives seven full pairs
    // and not an empty blob.
    EXPECT_EQ(GlobalPermissions().toByteArray(), blobOf({2, 2, 2, 2, 2, 2, 2}));
}

TEST(PermissionsTest, RoomPermissionsGoldenBlobAndRoundTrip)
{
    QList<int> allInherited;
    for (int i = 0; i < 24; ++i) {
        allInherited.append(2);
    }
    EXPECT_EQ(RoomPermissions().toByteArray().toHex(), blobOf(allInherited).toHex());

    // A distinct state on every field, so that a swapped key shows.
    QList<int> states;
    for (int i = 0; i < 24; ++i) {
        // Key k gets the state (k - 1) % 3, so neighbouring keys differ.
        states.append(i % 3);
    }
    RoomPermissions read;
    ASSERT_TRUE(RoomPermissions::fromByteArray(blobOf(states), &read));
    EXPECT_EQ(read.toByteArray(), blobOf(states));
    EXPECT_EQ(read.canSendTextMessagesInMainThread(), PermissionState(D));
    EXPECT_EQ(read.canSendTextMessagesInDiscussion(), PermissionState(G));
    // Key 22 sits at index 21, which gives 0, Denied; key 24 at index 23 below gives 2, Inherited.
    EXPECT_EQ(read.uiCanSeeRoomSidebar(), PermissionState::fromInt(21 % 3));
    EXPECT_EQ(read.canCreateMeetings(), PermissionState::fromInt(23 % 3));

    RoomPermissions sidebarOnly;
    sidebarOnly.setUiCanSeeRoomSidebar(D);
    // Uses the overload that returns the object instead of a success flag.
    EXPECT_EQ(RoomPermissions::fromByteArray(sidebarOnly.toByteArray()), sidebarOnly);
    EXPECT_NE(sidebarOnly, RoomPermissions());
}

TEST(PermissionsTest, GlobalPermissionsReading)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool ok;
        // What out must hold after the call. For input that fails this is the marker set in the
        // loop, since a failed read must leave out alone.
        GlobalPermissions expected;
        QString logLine;
    };
    // The older form is a plain list that starts with two bools, for creating private and public
    // rooms. The five rights it does not know read as Granted, and items after the two bools are
    // ignored.
    ArgList legacy1;
    legacy1.addBool(true);
    legacy1.addBool(false);
    ArgList legacy2;
    legacy2.addBool(false);
    legacy2.addBool(true);
    legacy2.addInt8(5);
    // One bool is too short for the older form, so it goes on to the map reader and fails there.
    ArgList singleBool;
    singleBool.addBool(true);
    // Stores a bare bool where a one-item list with a state belongs. Such a value is passed over
    // without a log line, and the right stays Inherited.
    ArgMap key4AsBool;
    key4AsBool.setValue(qint16(4), true);
    ArgMap key25;
    key25.setValue(qint16(25), qint8(0));
    key25.setValue(qint16(1), qint8(1));

    // An empty blob is a success and resets out to all Inherited. A state outside the table is a
    // success too: key 4 with state 7 reads as Inherited, but leaves a critical line from fromInt.
    const Case cases[] = {
        {"empty", QByteArray(), true, GlobalPermissions(), QString()},
        {"legacy true false", legacy1.toByteArray(), true, GlobalPermissions(G, D, G, G, G, G, G),
         QString()},
        {"legacy with extra item", legacy2.toByteArray(), true,
         GlobalPermissions(D, G, G, G, G, G, G), QString()},
        {"single bool", singleBool.toByteArray(), false, GlobalPermissions(G, G, G, G, G, G, D),
         QStringLiteral("ArgMap::fromByteArray failed")},
        {"garbage", QByteArray::fromHex("ff00"), false, GlobalPermissions(G, G, G, G, G, G, D),
         QStringLiteral("ArgMap::fromByteArray failed")},
        {"key 4 denied", pairBytes(4, 0), true, GlobalPermissions(I, I, I, D, I, I, I), QString()},
        {"key 4 as bool", key4AsBool.toByteArray(), true, GlobalPermissions(), QString()},
        {"key 4 out of range", pairBytes(4, 7), true, GlobalPermissions(),
         QStringLiteral("Unexpected intValue: 7")},
        {"unknown key ignored", key25.toByteArray(), true, GlobalPermissions(G, I, I, I, I, I, I),
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Out starts with a marker value so that an untouched out shows.
        GlobalPermissions out(G, G, G, G, G, G, D);
        EXPECT_EQ(GlobalPermissions::fromByteArray(c.bytes, &out), c.ok);
        EXPECT_EQ(out, c.expected) << out.toString().toStdString();
        if (c.logLine.isEmpty()) {
            EXPECT_TRUE(log.messages().isEmpty());
        } else {
            EXPECT_EQ(log.messages(QtCriticalMsg), QStringList {c.logLine});
        }
        // The overload without out has no flag to return, so it gives a default object on failure.
        // This second read logs again and therefore has to follow the comparison of the log.
        if (!c.ok) {
            EXPECT_EQ(GlobalPermissions::fromByteArray(c.bytes), GlobalPermissions());
        }
    }
}

TEST(PermissionsTest, LegacyFormIsNeverTakenForAPropertyMap)
{
    GlobalPermissions out;
    // Taking a map for the older form would be costly, because that form fills the rights it lacks
    // with Granted. An empty blob is refused here too, and so reaches the general reader as all
    // Inherited.
    EXPECT_FALSE(GlobalPermissions::fromLegacyByteArray(pairBytes(1, 0), &out));
    EXPECT_FALSE(GlobalPermissions::fromLegacyByteArray(QByteArray(), &out));
    EXPECT_EQ(out, GlobalPermissions());
}

TEST(PermissionsTest, RoomPermissionsRejectsNonMapAndIgnoresUnknownKeys)
{
    LogCapture log;
    ArgList singleBool;
    singleBool.addBool(true);
    // Starting from all Granted makes a partial write visible when the read fails.
    RoomPermissions out = RoomPermissions::allGranted();
    EXPECT_FALSE(RoomPermissions::fromByteArray(singleBool.toByteArray(), &out));
    EXPECT_EQ(out, RoomPermissions::allGranted());
    EXPECT_EQ(log.count(QStringLiteral("ArgMap::fromByteArray failed")), 1);

    // Reading an empty blob replaces the old content: the grants that were still in out must be
    // gone.
    ASSERT_TRUE(RoomPermissions::fromByteArray(QByteArray(), &out));
    EXPECT_EQ(out, RoomPermissions());
    // Key 25 is past the last right and comes first here, so the test also shows that reading goes
    // on after an unknown key.
    ASSERT_TRUE(RoomPermissions::fromByteArray(pairBytes(25, 0) + pairBytes(22, 0), &out));
    RoomPermissions expected;
    expected.setUiCanSeeRoomSidebar(D);
    EXPECT_EQ(out, expected);
}

// Blobs that are nearly the form this class writes are read as maps, with
// the same result field by field.
TEST(PermissionsTest, RoomPermissionsNearTheWrittenForm)
{
    QList<int> states;
    for (int i = 0; i < 24; ++i) {
        states.append(i % 3);
    }
    const QByteArray full = blobOf(states);
    QByteArray boolValue = full;
    // Skips the four pairs before key 5 and lands on offset 8 of its pair, the type byte of the
    // state.
    boolValue[10 * 4 + 8] = char(ArgList::ValueType::Bool); // key 5
    QByteArray outOfRange = full;
    // Skips six pairs to reach the state byte of key 7, which was 6 % 3 = 0, Denied.
    outOfRange[10 * 6 + 9] = char(7); // key 7
    struct Case
    {
        const char *name;
        QByteArray bytes;
        int changedKey; // the field that reads otherwise, 0 for none
        QStringList lines;
    };
    // In each row that changes a key, the field ends up as Inherited. For the repeated key the
    // later pair wins: key 5 was Granted, 4 % 3 = 1, and the added pair turns it into 2. The
    // changed keys were not Inherited before, so the change is visible.
    const Case cases[] = {
        {"as written", full, 0, {}},
        {"one more key", full + pairBytes(25, 0), 0, {}},
        {"a key again", full + pairBytes(5, 2), 5, {}},
        {"a bool value", boolValue, 5, {}},
        {"a state outside the table", outOfRange, 7, {QStringLiteral("Unexpected intValue: 7")}},
        {"the first pair missing", full.mid(10), 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        RoomPermissions read;
        ASSERT_TRUE(RoomPermissions::fromByteArray(c.bytes, &read));
        // Compares lines of every level, so an unexpected warning fails as well.
        EXPECT_EQ(log.messages(), c.lines);
        QList<int> expected = states;
        if (c.changedKey != 0) {
            expected[c.changedKey - 1] = 2; // Inherited
        }
        // Writing gives the regular form again whatever was read: the missing first pair comes
        // back as Inherited and the surplus key 25 is gone.
        EXPECT_EQ(read.toByteArray().toHex(), blobOf(expected).toHex());
    }
}

TEST(PermissionsTest, DebugTexts)
{
    // The global text shows states by name while the room text below shows them as numbers, so the
    // two need different patterns.
    const QString global = GlobalPermissions(D, G, I, I, I, I, I).toString();
    EXPECT_EQ(global,
              QStringLiteral(
                  "GlobalPermissions[m_canCreatePrivateRoom.name()=Denied, "
                  "m_canCreatePublicRoom.name()=Granted, "
                  "m_canSeeOtherUsersPropertiesPersonalDetails.name()=Inherited, "
                  "m_canChangePassword.name()=Inherited, m_uiCanSeeTaskBoard.name()=Inherited, "
                  "m_uiCanSeeMeetingBoard.name()=Inherited, "
                  "m_canRenewWebApiAccessToken.name()=Inherited]"));
    const QString room = RoomPermissions().toString();
    EXPECT_TRUE(
        room.startsWith(QStringLiteral("RoomPermissions[m_canSendTextMessagesInMainThread=2, "
                                       "m_canSendTextMessagesInDiscussion=2, ")));
    EXPECT_TRUE(room.endsWith(QStringLiteral("m_canCreateIssues=2, m_canCreateMeetings=2]")));
    // One match for each of the 24 rights, which catches a field left out of the middle of the
    // text that the start and end checks miss.
    EXPECT_EQ(room.count(QStringLiteral("=2")), 24);
}

TEST(PermissionsTest, EveryKeyReachesItsOwnFieldAndLabel)
{
    // A blob that denies one key alone must deny exactly the right of that
    // key and show the denial under that right's label; a key swapped
    // between two fields survives a round trip but not this.
    struct RoomField
    {
        int key;
        const char *label;
        // A pointer to the getter lets one loop call every accessor on the same object.
        PermissionState (RoomPermissions::*getter)() const;
    };
    const RoomField roomFields[] = {
        {1, "m_canSendTextMessagesInMainThread", &RoomPermissions::canSendTextMessagesInMainThread},
        {2, "m_canSendTextMessagesInDiscussion", &RoomPermissions::canSendTextMessagesInDiscussion},
        {3, "m_canEditOrDeleteOwnTextMessagesInMainThread",
         &RoomPermissions::canEditOrDeleteOwnTextMessagesInMainThread},
        {4, "m_canEditOrDeleteOwnTextMessagesInDiscussion",
         &RoomPermissions::canEditOrDeleteOwnTextMessagesInDiscussion},
        {5, "m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread",
         &RoomPermissions::canAttachOrDeleteFilesInOwnTextMessagesInMainThread},
        {6, "m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion",
         &RoomPermissions::canAttachOrDeleteFilesInOwnTextMessagesInDiscussion},
        {7, "m_canSendFilesIntoRoomInMainThread",
         &RoomPermissions::canSendFilesIntoRoomInMainThread},
        {8, "m_canSendFilesIntoRoomInDiscussion",
         &RoomPermissions::canSendFilesIntoRoomInDiscussion},
        {9, "m_canReactToTextMessagesWithEmojiInMainThread",
         &RoomPermissions::canReactToTextMessagesWithEmojiInMainThread},
        {10, "m_canReactToTextMessagesWithEmojiInDiscussion",
         &RoomPermissions::canReactToTextMessagesWithEmojiInDiscussion},
        {11, "m_canChangePropertiesOfUnrelatedIssues",
         &RoomPermissions::canChangePropertiesOfUnrelatedIssues},
        {12, "m_canRecordMeetings", &RoomPermissions::canRecordMeetings},
        {13, "m_canUseIntercom", &RoomPermissions::canUseIntercom},
        {14, "m_canIntercomListen", &RoomPermissions::canIntercomListen},
        {15, "m_canIntercomTalk", &RoomPermissions::canIntercomTalk},
        {16, "m_canIntercomWatchVideo", &RoomPermissions::canIntercomWatchVideo},
        {17, "m_canIntercomStreamVideo", &RoomPermissions::canIntercomStreamVideo},
        {18, "m_canShareScreen", &RoomPermissions::canShareScreen},
        {19, "m_canSendNudge", &RoomPermissions::canSendNudge},
        {20, "m_uiCanSeeWhoReadTextMessageInMainThread",
         &RoomPermissions::uiCanSeeWhoReadTextMessageInMainThread},
        {21, "m_uiCanSeeWhoReadTextMessageInDiscussion",
         &RoomPermissions::uiCanSeeWhoReadTextMessageInDiscussion},
        {22, "m_uiCanSeeRoomSidebar", &RoomPermissions::uiCanSeeRoomSidebar},
        {23, "m_canCreateIssues", &RoomPermissions::canCreateIssues},
        {24, "m_canCreateMeetings", &RoomPermissions::canCreateMeetings},
    };
    for (const RoomField &field : roomFields) {
        SCOPED_TRACE(field.label);
        RoomPermissions read;
        ASSERT_TRUE(RoomPermissions::fromByteArray(pairBytes(field.key, 0), &read));
        for (const RoomField &other : roomFields) {
            // Checks all fields for each key, not just the matching one, so a key that reaches two
            // fields is caught too.
            EXPECT_EQ((read.*other.getter)(), PermissionState(other.key == field.key ? D : I))
                << other.label;
        }
        EXPECT_TRUE(read.toString().contains(QString::fromLatin1(field.label) + "=0"));
        // Together with the check above, this shows that no second label carries the denial.
        EXPECT_EQ(read.toString().count(QStringLiteral("=0")), 1);
        // Pairs are written in key order at ten bytes each, so key 3 starts at (3 - 1) * 10 = 20.
        EXPECT_EQ(read.toByteArray().mid((field.key - 1) * 10, 10), pairBytes(field.key, 0));
    }

    struct GlobalField
    {
        int key;
        const char *label;
        PermissionState (GlobalPermissions::*getter)() const;
    };
    const GlobalField globalFields[] = {
        {1, "m_canCreatePrivateRoom.name()", &GlobalPermissions::canCreatePrivateRoom},
        {2, "m_canCreatePublicRoom.name()", &GlobalPermissions::canCreatePublicRoom},
        {3, "m_canSeeOtherUsersPropertiesPersonalDetails.name()",
         &GlobalPermissions::canSeeOtherUsersPropertiesPersonalDetails},
        {4, "m_canChangePassword.name()", &GlobalPermissions::canChangePassword},
        {5, "m_uiCanSeeTaskBoard.name()", &GlobalPermissions::uiCanSeeTaskBoard},
        {6, "m_uiCanSeeMeetingBoard.name()", &GlobalPermissions::uiCanSeeMeetingBoard},
        {7, "m_canRenewWebApiAccessToken.name()", &GlobalPermissions::canRenewWebApiAccessToken},
    };
    for (const GlobalField &field : globalFields) {
        SCOPED_TRACE(field.label);
        GlobalPermissions read;
        ASSERT_TRUE(GlobalPermissions::fromByteArray(pairBytes(field.key, 0), &read));
        for (const GlobalField &other : globalFields) {
            EXPECT_EQ((read.*other.getter)(), PermissionState(other.key == field.key ? D : I))
                << other.label;
        }
        // The labels of this class end in ".name()" and are followed by the name of the state,
        // hence "=Denied" in place of "=0".
        EXPECT_TRUE(read.toString().contains(QString::fromLatin1(field.label) + "=Denied"));
        EXPECT_EQ(read.toString().count(QStringLiteral("=Denied")), 1);
        EXPECT_EQ(read.toByteArray().mid((field.key - 1) * 10, 10), pairBytes(field.key, 0));
    }
}

TEST(PermissionsTest, PairedAccessorsPickMainThreadOrDiscussion)
{
    RoomPermissions p;
    // The two sides of each pair get opposite states, and the pattern flips from one pair to the
    // next. An accessor that picks the wrong side or the neighbouring pair therefore gives the
    // wrong answer.
    p.setCanSendTextMessagesInMainThread(D);
    p.setCanSendTextMessagesInDiscussion(G);
    p.setCanEditOrDeleteOwnTextMessagesInMainThread(G);
    p.setCanEditOrDeleteOwnTextMessagesInDiscussion(D);
    p.setCanAttachOrDeleteFilesInOwnTextMessagesInMainThread(D);
    p.setCanAttachOrDeleteFilesInOwnTextMessagesInDiscussion(G);
    p.setCanSendFilesIntoRoomInMainThread(G);
    p.setCanSendFilesIntoRoomInDiscussion(D);
    // The argument is true for a discussion and false for the main thread.
    EXPECT_EQ(p.canSendTextMessagesIn(false), PermissionState(D));
    EXPECT_EQ(p.canSendTextMessagesIn(true), PermissionState(G));
    EXPECT_EQ(p.canEditOrDeleteOwnTextMessagesIn(false), PermissionState(G));
    EXPECT_EQ(p.canEditOrDeleteOwnTextMessagesIn(true), PermissionState(D));
    EXPECT_EQ(p.canAttachOrDeleteFilesInOwnTextMessagesIn(false), PermissionState(D));
    EXPECT_EQ(p.canAttachOrDeleteFilesInOwnTextMessagesIn(true), PermissionState(G));
    EXPECT_EQ(p.canSendFilesIntoRoomIn(false), PermissionState(G));
    EXPECT_EQ(p.canSendFilesIntoRoomIn(true), PermissionState(D));
}

TEST(PermissionsTest, SharedUniformValues)
{
    EXPECT_EQ(GlobalPermissions::allDenied(), GlobalPermissions(D, D, D, D, D, D, D));
    EXPECT_EQ(GlobalPermissions::allGranted(), GlobalPermissions(G, G, G, G, G, G, G));
    // Equal addresses show that one shared object is returned by reference, not a new one for each
    // call.
    EXPECT_EQ(&RoomPermissions::allGranted(), &RoomPermissions::allGranted());
    // Looks at the last and the first right by key as samples for the whole set.
    EXPECT_EQ(RoomPermissions::allDenied().canCreateMeetings(), PermissionState(D));
    EXPECT_EQ(RoomPermissions::allDenied().canSendTextMessagesInMainThread(), PermissionState(D));
}

TEST(PermissionsTest, StateResolverResolveAndPossibleValues)
{
    struct Layer
    {
        PermissionState::Value state;
        // A restricting layer may deny but not grant: above another layer its Granted counts as
        // Inherited.
        bool restricting;
    };
    struct Case
    {
        const char *name;
        QList<Layer> layers;
        PermissionState::Value resolved;
        // The states that make sense for the topmost layer given what lies below it, in the order
        // Denied, Granted, Inherited. It is empty when there are no layers.
        QList<PermissionState> possible;
    };
    const QList<PermissionState> DGI = {D, G, I};
    const QList<PermissionState> DG = {D, G};
    const QList<PermissionState> DI = {D, I};
    // The bottom layer is taken as it is. A plain layer above replaces the result unless it is
    // Inherited, so it may even grant over a plain denial. Directly above a restricting layer, a
    // grant counts only if the layers below that one do not fold to Denied. For D, G, restricting
    // I, G the lower two fold to G and the grant stands; for G, D, restricting I, G they fold to D
    // and it does not.
    const Case cases[] = {
        {"no layers", {}, I, {}},
        {"one non-restricting", {{G, false}}, G, DG},
        {"first layer accepted even when inherited", {{I, false}}, I, DG},
        {"first layer accepted even when restricting grant", {{G, true}}, G, {D}},
        {"inherited inherited", {{I, false}, {I, false}}, I, DGI},
        {"granted inherited", {{G, false}, {I, false}}, G, DGI},
        {"granted denied inherited", {{G, false}, {D, false}, {I, false}}, D, DGI},
        {"restricting over plain", {{G, false}, {I, true}}, G, DI},
        {"restricting grant read as inherited", {{D, false}, {G, true}}, D, DI},
        {"above restricting over denied", {{D, false}, {I, true}, {I, false}}, D, DI},
        {"above restricting over granted", {{G, false}, {D, true}, {I, false}}, D, DGI},
        {"fold of several lower layers", {{D, false}, {G, false}, {I, true}, {G, false}}, G, DGI},
        {"fold ending denied", {{G, false}, {D, false}, {I, true}, {G, false}}, D, DI},
        // With two layers the fold is the restricting bottom layer alone.
        {"granted over restricting denied", {{D, true}, {G, false}}, D, DI},
        {"granted over restricting granted", {{G, true}, {G, false}}, G, DGI},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PermissionStateResolver resolver;
        for (const Layer &layer : c.layers) {
            // Layers go in from the bottom up; the rule for the first layer and the one above a
            // restricting layer depend on this order.
            resolver.addLayer(layer.state, layer.restricting);
        }
        EXPECT_EQ(resolver.resolve(), PermissionState(c.resolved));
        EXPECT_EQ(resolver.possibleValues(), c.possible);
    }
}

TEST(PermissionsTest, RoomStackEveryCombination)
{
    // Every combination of basic, specific (restricting) and personal states,
    // against the rule written out directly: the specific layer cannot
    // grant, the personal layer cannot grant what the basic layer denies, a
    // personal denial always stands.
    const PermissionState::Value all[] = {D, G, I};
    for (PermissionState::Value basic : all) {
        for (PermissionState::Value specific : all) {
            for (PermissionState::Value personal : all) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                                 .arg(basic)
                                 .arg(specific)
                                 .arg(personal)
                                 .toStdString());
                // Specific Granted and Inherited both leave the basic state as it is, so only a
                // specific denial needs a branch.
                PermissionState::Value expected = basic;
                if (specific == D) {
                    expected = D;
                }
                if (personal == D) {
                    expected = D;
                } else if (personal == G && basic != D) {
                    expected = G;
                }
                RoomPermissions basicLayer;
                RoomPermissions specificLayer;
                RoomPermissions personalLayer;
                basicLayer.setCanShareScreen(basic);
                specificLayer.setCanShareScreen(specific);
                personalLayer.setCanShareScreen(personal);
                RoomPermissionsResolver resolver;
                // The order basic, specific, personal is part of the rule; only the middle layer
                // is added as restricting.
                resolver.addLayer(basicLayer, false);
                resolver.addLayer(specificLayer, true);
                resolver.addLayer(personalLayer, false);
                const RoomPermissions result = resolver.resolve();
                EXPECT_EQ(result.canShareScreen(), PermissionState(expected));
                // Untouched rights stay Inherited through every layer.
                EXPECT_EQ(result.canSendNudge(), PermissionState(I));
            }
        }
    }
}

TEST(PermissionsTest, RoomStackExamples)
{
    struct Case
    {
        PermissionState::Value basic, specific, personal, expected;
    };
    // In the second row the personal grant fails against the basic denial. In the third it lifts
    // the specific denial, because the basic layer grants.
    const Case cases[] = {{G, G, I, G}, {D, I, G, D}, {G, D, G, G}, {G, I, D, D}};
    for (const Case &c : cases) {
        RoomPermissions b, s, p;
        b.setCanCreateIssues(c.basic);
        s.setCanCreateIssues(c.specific);
        p.setCanCreateIssues(c.personal);
        RoomPermissionsResolver resolver;
        resolver.addLayer(b, false);
        resolver.addLayer(s, true);
        resolver.addLayer(p, false);
        EXPECT_EQ(resolver.resolve().canCreateIssues(), PermissionState(c.expected));
    }
}

TEST(PermissionsTest, GlobalStack)
{
    // The rights not set here stay Inherited and so let the layer below show through.
    GlobalPermissions personal;
    personal.setCanCreatePublicRoom(D);
    personal.setCanRenewWebApiAccessToken(G);
    GlobalPermissionsResolver resolver;
    resolver.addLayer(GlobalPermissions(G, G, G, G, G, G, D));
    resolver.addLayer(personal);
    // The personal layer turns the second right to Denied and the last from Denied to Granted.
    // Global layers carry no restricting flag, so a grant from above does lift a denial here.
    EXPECT_EQ(resolver.resolve(), GlobalPermissions(G, D, G, G, G, G, G));
    // Without layers there is nothing to decide, and each right comes out Inherited.
    EXPECT_EQ(GlobalPermissionsResolver().resolve(), GlobalPermissions());
}
