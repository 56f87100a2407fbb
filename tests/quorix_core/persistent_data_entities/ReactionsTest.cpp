/*
 * Pins down how reactions to a chat message behave when grouped by their text: what counts as a
 * valid reaction, how groups and their members are ordered, and how everything is written to bytes
 * and read back. Most expectations go through shape, which prints texts and user ids but no times.
 * setUserReaction leaves a tidy list after each call, while addUserReaction and takeUserReaction
 * work on single groups and leave the tidying to normalize. Reading from bytes sorts inside each
 * group by time but keeps the groups in their stored order.
 */
#include <QDateTime>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TextMessageUserReactions.h"
#include "serialization/ArgList.h"

namespace {

const QString kA = QStringLiteral("A");
const QString kB = QStringLiteral("B");

QList<qint64> userIds(const TextMessageUserReactionGroup &group)
{
    QList<qint64> ids;
    for (const TextMessageUserReaction &r : group) {
        ids.append(r.userId());
    }
    return ids;
}

// The groups as "text:user,user|text:user" for compact expectations.
QString shape(const TextMessageUserReactions &reactions)
{
    QStringList groups;
    for (const TextMessageUserReactionGroup &group : reactions) {
        QStringList users;
        for (const TextMessageUserReaction &r : group) {
            users.append(QString::number(r.userId()));
        }
        // An empty group has no text to report, so it shows up as a lone ":". Times are left out,
        // which lets reactions stamped with the current clock be compared against fixed strings.
        groups.append(group.reactionText() + QLatin1Char(':') + users.join(QLatin1Char(',')));
    }
    return groups.join(QLatin1Char('|'));
}

// Appends in the order given instead of calling addUserReaction, which would place entries by time
// and skip invalid ones. Tests rely on this to build unsorted groups and groups holding invalid
// reactions.
TextMessageUserReactionGroup group(const QString &text,
                                   const QList<QPair<qint64, qint64>> &reactions)
{
    TextMessageUserReactionGroup g;
    for (const auto &r : reactions) {
        g.append(TextMessageUserReaction(text, r.first, r.second));
    }
    return g;
}

} // namespace

TEST(ReactionsTest, NullAndValidity)
{
    const TextMessageUserReaction none;
    EXPECT_TRUE(none.reactionText().isNull());
    EXPECT_EQ(none.userId(), -1);
    EXPECT_EQ(none.reactionUtcMillis(), 0);
    EXPECT_FALSE(none.isValid());
    // A negative user id makes a reaction invalid even when text and time are set. The next line
    // shows that 0 is already an accepted id.
    EXPECT_FALSE(TextMessageUserReaction(kA, -1, 5).isValid());
    EXPECT_TRUE(TextMessageUserReaction(QLatin1String(""), 0, 5).isValid());
    // Every invalid reaction means "none".
    EXPECT_EQ(TextMessageUserReaction(QString(), 5, 1), TextMessageUserReaction(kA, -2, 9));
    // Among valid reactions the user, the text and the time all count for equality; this line and
    // the two after it vary one of them at a time.
    EXPECT_NE(TextMessageUserReaction(kA, 5, 1), TextMessageUserReaction(kA, 7, 1));
    EXPECT_NE(TextMessageUserReaction(kA, 5, 1), TextMessageUserReaction(kB, 5, 1));
    EXPECT_NE(TextMessageUserReaction(kA, 5, 1), TextMessageUserReaction(kA, 5, 2));
    EXPECT_NE(TextMessageUserReaction(kA, 5, 1), TextMessageUserReaction());
}

TEST(ReactionsTest, SetUserReactionTogglesAndMoves)
{
    TextMessageUserReactions reactions;
    // Read before the call, so the stamped time is equal or later even if both fall in the same
    // millisecond.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    reactions.setUserReaction(5, kA);
    ASSERT_EQ(shape(reactions), QStringLiteral("A:5"));
    EXPECT_GE(reactions.first().first().reactionUtcMillis(), before);

    // The same user with the same text again takes the reaction back, and the group goes with its
    // last member.
    reactions.setUserReaction(5, kA);
    EXPECT_TRUE(reactions.isEmpty());

    reactions.setUserReaction(5, kA);
    // A different text moves the user: the A reaction is removed first, so a user set this way is
    // in one group at a time.
    reactions.setUserReaction(5, kB);
    EXPECT_EQ(shape(reactions), QStringLiteral("B:5"));

    // An invalid user id changes nothing. Nor does a null text for user 6, who has no reaction to
    // take back; for user 5 the same null text removes the one under B.
    reactions.setUserReaction(-1, kA);
    EXPECT_EQ(shape(reactions), QStringLiteral("B:5"));
    reactions.setUserReaction(6, QString());
    EXPECT_EQ(shape(reactions), QStringLiteral("B:5"));
    reactions.setUserReaction(5, QString());
    EXPECT_TRUE(reactions.isEmpty());
}

TEST(ReactionsTest, EmptyTextTakesBackEvenAReactionWithoutText)
{
    // A reaction put into a group by hand may lack its text; taking it back
    // must still leave no empty group behind.
    TextMessageUserReactions reactions;
    reactions.append(group(QString(), {{5, 1}}));
    reactions.append(group(kB, {{6, 2}}));
    // The removed reaction's text is null, just like the text passed in. Cleanup therefore can't
    // depend on the text alone to decide that something was taken out.
    reactions.setUserReaction(5, QString());
    EXPECT_EQ(shape(reactions), QStringLiteral("B:6"));
}

TEST(ReactionsTest, MostPopularGroupFirstAndEqualSizesKeepOrder)
{
    TextMessageUserReactions reactions;
    reactions.setUserReaction(9, kB);
    reactions.setUserReaction(5, kA);
    // B was created first and a 1:1 tie leaves it in front. This second A reaction makes it 2:1,
    // so A moves ahead.
    reactions.setUserReaction(7, kA);
    ASSERT_EQ(reactions.size(), 2);
    EXPECT_EQ(reactions.at(0).reactionText(), kA);
    EXPECT_EQ(reactions.at(0).size(), 2);
    EXPECT_LE(reactions.at(0).at(0).reactionUtcMillis(), reactions.at(0).at(1).reactionUtcMillis());
    // Users 5 and 7 may react within the same millisecond, and then the newer one is placed first.
    // The order inside A is thus not fixed, so only the end of the string is compared.
    EXPECT_EQ(shape(reactions).right(4), QStringLiteral("|B:9"));

    TextMessageUserReactions ties;
    ties.setUserReaction(1, QStringLiteral("x"));
    ties.setUserReaction(2, QStringLiteral("y"));
    ties.setUserReaction(3, QStringLiteral("z"));
    ties.setUserReaction(4, QStringLiteral("w"));
    // Normalizing repeatedly shows that equal sizes are never reshuffled; an unstable sort could
    // swap groups on some pass.
    for (int i = 0; i < 20; ++i) {
        ties.normalize();
        ASSERT_EQ(shape(ties), QStringLiteral("x:1|y:2|z:3|w:4"));
    }
}

TEST(ReactionsTest, GroupInsertKeepsTimeOrderAndOneReactionPerUser)
{
    TextMessageUserReactionGroup g;
    g.addUserReaction(TextMessageUserReaction(kA, 1, 100));
    g.addUserReaction(TextMessageUserReaction(kA, 2, 300));
    g.addUserReaction(TextMessageUserReaction(kA, 3, 200));
    EXPECT_EQ(userIds(g), QList<qint64>({1, 3, 2}));
    // A new reaction goes before older ones with the same time.
    g.addUserReaction(TextMessageUserReaction(kA, 4, 200));
    EXPECT_EQ(userIds(g), QList<qint64>({1, 4, 3, 2}));
    // The user's earlier reaction is replaced.
    g.addUserReaction(TextMessageUserReaction(kA, 1, 400));
    // User 1 moves from the front to the end because the new time, 400, is later than 300. The old
    // entry at 100 is gone, so the size stays 4.
    EXPECT_EQ(userIds(g), QList<qint64>({4, 3, 2, 1}));
    // Invalid reactions are ignored, whether the user id is negative or the text is null. A time
    // of 50 would otherwise have put them first.
    g.addUserReaction(TextMessageUserReaction(kA, -1, 50));
    g.addUserReaction(TextMessageUserReaction(QString(), 8, 50));
    EXPECT_EQ(g.size(), 4);
}

TEST(ReactionsTest, SortedDropsInvalidAndIsStable)
{
    TextMessageUserReactionGroup g = group(kA, {{5, 300}, {-3, 10}, {7, 100}, {8, 300}, {9, 100}});
    const TextMessageUserReactionGroup s = g.sorted();
    // Equal times keep their given order: 7 before 9 at 100, then 5 before 8 at 300. This differs
    // from addUserReaction, which puts a newcomer ahead of its equals.
    EXPECT_EQ(userIds(s), QList<qint64>({7, 9, 5, 8}));
    EXPECT_EQ(TextMessageUserReactionGroup().reactionText(), QString());
    // A null QString compares equal to an empty one, so the line above can't tell them apart and
    // null needs its own check.
    EXPECT_TRUE(TextMessageUserReactionGroup().reactionText().isNull());
}

TEST(ReactionsTest, TakeAndAddLowLevel)
{
    TextMessageUserReactions reactions;
    reactions.addUserReaction(TextMessageUserReaction(kA, 5, 1));
    reactions.addUserReaction(TextMessageUserReaction(kB, 5, 2));
    // addUserReaction does not touch the user's reactions in other groups.
    EXPECT_EQ(shape(reactions), QStringLiteral("A:5|B:5"));
    // User 5 is in both groups; one call takes just the reaction from the first group and leaves
    // the one under B.
    const TextMessageUserReaction taken = reactions.takeUserReaction(5);
    EXPECT_EQ(taken, TextMessageUserReaction(kA, 5, 1));
    EXPECT_EQ(reactions.size(), 2); // the emptied group stays until normalize
    const TextMessageUserReaction none = reactions.takeUserReaction(42);
    EXPECT_EQ(none.userId(), -1);
    EXPECT_TRUE(none.reactionText().isNull());
    reactions.normalize();
    EXPECT_EQ(shape(reactions), QStringLiteral("B:5"));
    // An invalid reaction that matches no group adds an empty group.
    reactions.addUserReaction(TextMessageUserReaction(QStringLiteral("C"), -1, 1));
    EXPECT_EQ(reactions.size(), 2);
    EXPECT_TRUE(reactions.last().isEmpty());
}

TEST(ReactionsTest, ByteFormGolden)
{
    TextMessageUserReactions reactions;
    reactions.append(group(QStringLiteral("T"), {{5, 100}, {7, 200}}));
    const QByteArray expected = QByteArray::fromHex("0601000000"
                                                    "1a0100000054"
                                                    "0602000000"
                                                    "080500000000000000"
                                                    "086400000000000000"
                                                    "080700000000000000"
                                                    "08c800000000000000");
    // Fixes the stored layout: group count, then for each group its text, its reaction count, and
    // a user id and time per reaction. Data already saved depends on this order and on these item
    // types. Comparing hex keeps a failure readable.
    EXPECT_EQ(reactions.toByteArray().toHex(), expected.toHex());
    EXPECT_EQ(TextMessageUserReactions::fromByteArray(expected), reactions);
    // No groups means no bytes at all rather than a count of zero; the reader accepts empty input
    // without logging.
    EXPECT_TRUE(TextMessageUserReactions().toByteArray().isEmpty());
}

TEST(ReactionsTest, EqualTimesKeepTheirOrderThroughTheByteForm)
{
    TextMessageUserReactions reactions;
    reactions.append(group(kA, {{9, 100}, {3, 100}, {5, 100}, {1, 50}}));
    reactions.append(group(kB, {{2, 7}, {4, 7}}));
    const QByteArray once
        = TextMessageUserReactions::fromByteArray(reactions.toByteArray()).toByteArray();
    const TextMessageUserReactions back = TextMessageUserReactions::fromByteArray(once);
    // User 1 at time 50 comes first, then 9, 3, 5 in their original order at 100. If reading put
    // later equals first, each save and load would reverse them.
    EXPECT_EQ(shape(back), QStringLiteral("A:1,9,3,5|B:2,4"));
    EXPECT_EQ(back.toByteArray(), once);
}

TEST(ReactionsTest, RoundTripOfSeveralGroups)
{
    TextMessageUserReactions reactions;
    reactions.append(group(QStringLiteral("\U0001F44D"), {{1, 10}, {2, 20}, {3, 30}}));
    reactions.append(group(QStringLiteral("ok"), {{4, 5}}));
    const TextMessageUserReactions back
        = TextMessageUserReactions::fromByteArray(reactions.toByteArray());
    EXPECT_EQ(back, reactions);
    EXPECT_EQ(back.toByteArray(), reactions.toByteArray());
}

TEST(ReactionsTest, ReaderTable)
{
    // Builds bytes with a free choice of header, so the group count can disagree with the groups
    // that follow. The numbers of a group are pairs of user id and time, hence the halved size.
    auto form
        = [](const QList<qint32> &header, const QList<QPair<QString, QList<qint64>>> &groups) {
              ArgList args;
              for (qint32 h : header) {
                  args.addInt32(h);
              }
              for (const auto &g : groups) {
                  args.addString(g.first);
                  args.addInt32(qint32(g.second.size() / 2));
                  for (qint64 v : g.second) {
                      args.addInt64(v);
                  }
              }
              return args.toByteArray();
          };
    ArgList wrongType;
    wrongType.addInt64(1);
    ArgList groupCountOnly;
    groupCountOnly.addInt32(1);
    ArgList reactionTimeMissing;
    reactionTimeMissing.addInt32(1);
    reactionTimeMissing.addString(kA);
    reactionTimeMissing.addInt32(1);
    reactionTimeMissing.addInt64(5);
    ArgList zeroReactions;
    zeroReactions.addInt32(1);
    zeroReactions.addString(kA);
    zeroReactions.addInt32(0);
    ArgList negativeCounts;
    negativeCounts.addInt32(-4);

    struct Case
    {
        const char *name;
        QByteArray bytes;
        int criticalLines;
        QString shape;
    };
    // Running out of items or meeting a wrong type logs one critical line and yields no groups,
    // even if an earlier group was read in full. Surplus items after the announced groups are
    // ignored silently, and a negative count reads as none. The "not normalized" row keeps A with
    // one user ahead of B with two.
    const Case cases[] = {
        {"empty", QByteArray(), 0, QString()},
        {"no argument list", QByteArray::fromHex("06ff"), 1, QString()},
        {"says 2 groups, holds 1", form({2}, {{kA, {5, 1}}}), 1, QString()},
        {"says 1 group, holds 2", form({1}, {{kA, {5, 1}}, {kB, {6, 1}}}), 0,
         QStringLiteral("A:5")},
        {"first item of another type", wrongType.toByteArray(), 1, QString()},
        {"group text missing", groupCountOnly.toByteArray(), 1, QString()},
        {"reaction time missing", reactionTimeMissing.toByteArray(), 1, QString()},
        {"empty group stays", zeroReactions.toByteArray(), 0, QStringLiteral(":")},
        {"negative group count", negativeCounts.toByteArray(), 0, QString()},
        {"invalid user dropped", form({1}, {{kA, {-3, 1, 4, 2}}}), 0, QStringLiteral("A:4")},
        {"descending times read ascending", form({1}, {{kA, {4, 300, 5, 200, 6, 100}}}), 0,
         QStringLiteral("A:6,5,4")},
        {"not normalized", form({2}, {{kA, {1, 1}}, {kB, {2, 1, 3, 1}}}), 0,
         QStringLiteral("A:1|B:2,3")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row keeps the message counts from adding up.
        LogCapture log;
        const TextMessageUserReactions read = TextMessageUserReactions::fromByteArray(c.bytes);
        EXPECT_EQ(log.messages(QtCriticalMsg).size(), c.criticalLines);
        EXPECT_EQ(shape(read), c.shape);
    }
    LogCapture log;
    TextMessageUserReactions::fromByteArray(form({2}, {{kA, {5, 1}}}));
    // The items are 0 group count, 1 text, 2 reaction count, 3 user and 4 time. The second
    // announced group would need its text at index 5, which is where reading stops.
    EXPECT_EQ(log.messages(QtCriticalMsg),
              QStringList({QStringLiteral("\"Cannot read QString by index 5\"")}));
}
