/*
 * Checks the chart that holds a room's top-level messages, the replies by parent and the creation
 * times, along with the FlatSet it uses and its byte form. The chart is changed step by step
 * through an insert-or-update and a delete method, and rebuild() makes the same chart from scratch
 * as the reference. One test follows a few steps by hand and another applies thousands of random
 * ones. The serializer tests compare fixed bytes and then read empty, odd and damaged input, where
 * a failed read must keep the target or give a null chart.
 */
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <set>

#include "DiscussionChart.h"
#include "DiscussionChartSerializer.h"
#include "FlatSet.h"
#include "LogCapture.h"
#include "TextMessage.h"
#include "serialization/ArgList.h"

namespace {

using IdSet = FlatSet<qint64>;
using Replies = QMap<qint64, FlatSet<qint64>>;
using Times = QMap<qint64, qint64>;

// Parent 0 stands for a top-level message. Creation and modification time are equal, and the room
// matches emptyChart() by default, as the modifiers refuse messages of another room.
TextMessage msg(qint64 id, qint64 parentId, qint64 createdUtcMillis, qint64 roomId = 3)
{
    return TextMessage(id, 1, roomId, parentId, TextMessageType::Regular, TextMarkupType::TextPlain,
                       QString(), TextMessageProperties(), createdUtcMillis, createdUtcMillis);
}

// The chart as the storage builds it from every message of the room.
DiscussionChart rebuild(qint64 roomId, const QMap<qint64, TextMessage> &messages)
{
    // A parent gets into topLevel only through its own message, while the chart's insert also
    // records the parent of a reply. The two therefore agree only as long as a reply's parent is
    // among the messages.
    IdSet topLevel;
    Replies replies;
    Times times;
    for (const TextMessage &m : messages) {
        if (m.isInDiscussion()) {
            replies[m.parentTextMessageId()].insert(m.textMessageId());
        } else {
            topLevel.insert(m.textMessageId());
        }
        times.insert(m.textMessageId(), m.createdUtcMillis());
    }
    return DiscussionChart(roomId, topLevel, replies, times);
}

DiscussionChart emptyChart(qint64 roomId = 3)
{
    return DiscussionChart(roomId, IdSet(), Replies(), Times());
}

} // namespace

TEST(FlatSetTest, SortedWithoutDuplicates)
{
    IdSet s(QList<qint64>({3, 1, 3, 2}));
    EXPECT_EQ(s.values(), QList<qint64>({1, 2, 3}));
    // A value already present, then new ones at the end, at the front and, with 5 between 3 and 7,
    // in the middle.
    s.insert(2);
    EXPECT_EQ(s.values(), QList<qint64>({1, 2, 3}));
    s.insert(7);
    EXPECT_EQ(s.values(), QList<qint64>({1, 2, 3, 7}));
    s.insert(-5);
    s.insert(5);
    EXPECT_EQ(s.values(), QList<qint64>({-5, 1, 2, 3, 5, 7}));
    // Removing an absent value changes nothing. The removals after it take the first, the last and
    // an inner element.
    s.remove(4);
    EXPECT_EQ(s.size(), 6);
    s.remove(-5);
    s.remove(7);
    s.remove(2);
    EXPECT_EQ(s.values(), QList<qint64>({1, 3, 5}));
    EXPECT_TRUE(s.contains(3));
    EXPECT_FALSE(s.contains(2));
    IdSet empty;
    empty.remove(1);
    EXPECT_TRUE(empty.isEmpty());
    empty.insert(4);
    EXPECT_EQ(empty.values(), QList<qint64>({4}));
}

TEST(FlatSetTest, RandomOperationsMatchStdSet)
{
    // A fixed seed makes a failing run repeatable.
    QRandomGenerator random(17);
    IdSet set;
    std::set<qint64> reference;
    for (int i = 0; i < 5000; ++i) {
        // Draws from -50 to 149. With so few values, 5000 rounds often insert what is there and
        // remove what is not.
        const qint64 v = random.bounded(200) - 50;
        if (random.bounded(3) == 0) {
            set.remove(v);
            reference.erase(v);
        } else {
            set.insert(v);
            reference.insert(v);
        }
    }
    // std::set iterates in ascending order, so this also checks the order, not just the contents.
    EXPECT_EQ(set.values(), QList<qint64>(reference.begin(), reference.end()));
}

TEST(DiscussionChartTest, NullChartAndWrongRoomAreRefused)
{
    struct Case
    {
        const char *name;
        DiscussionChart chart;
        QString line;
    };
    const Case cases[] = {
        {"null chart", DiscussionChart(),
         QStringLiteral("The modifier method cannot be called on a null DiscussionChart.")},
        {"other room", emptyChart(4), QStringLiteral("Wrong roomId")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The modifiers work on a copy, leaving c.chart as the state that must still hold after
        // both refusals. Insert and delete log the same line, hence two in total.
        DiscussionChart chart = c.chart;
        LogCapture log;
        chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(msg(10, 0, 500));
        chart.onTextMessageDeleted_usedByDiscussionChartCacheOnly(msg(10, 0, 500));
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList({c.line, c.line}));
        EXPECT_TRUE(chart == c.chart);
    }
}

TEST(DiscussionChartTest, ModifierSteps)
{
    DiscussionChart chart = emptyChart();
    EXPECT_FALSE(chart.isNull());
    chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(msg(10, 0, 500));
    EXPECT_EQ(chart.topLevelTextMessageIds().values(), QList<qint64>({10}));
    EXPECT_TRUE(chart.repliesByParentId().isEmpty());
    EXPECT_EQ(chart.createdUtcMillisByTextMessageId(), Times({{10, 500}}));

    chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(msg(11, 10, 600));
    EXPECT_EQ(chart.topLevelTextMessageIds().values(), QList<qint64>({10}));
    EXPECT_EQ(chart.repliesByParentId(), Replies({{10, IdSet(QList<qint64> {11})}}));
    EXPECT_EQ(chart.createdUtcMillisByTextMessageId(), Times({{10, 500}, {11, 600}}));
    EXPECT_TRUE(chart.hasDiscussion(10));
    EXPECT_EQ(chart.discussionTextMessageIds(10).values(), QList<qint64>({11}));

    // A reply records its parent as top-level, even one the chart lacks.
    DiscussionChart orphan = chart;
    orphan.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(msg(12, 20, 700));
    EXPECT_EQ(orphan.topLevelTextMessageIds().values(), QList<qint64>({10, 20}));

    // Deleting the parent leaves its reply set for the replies' own deletions.
    DiscussionChart parentGone = chart;
    parentGone.onTextMessageDeleted_usedByDiscussionChartCacheOnly(msg(10, 0, 500));
    EXPECT_TRUE(parentGone.topLevelTextMessageIds().isEmpty());
    EXPECT_EQ(parentGone.repliesByParentId(), Replies({{10, IdSet(QList<qint64> {11})}}));
    EXPECT_EQ(parentGone.createdUtcMillisByTextMessageId(), Times({{11, 600}}));

    // Moving reply 11 from parent 10 to parent 20: delete the old state,
    // insert the new one.
    DiscussionChart moved = chart;
    // The deletion gets the message with its old parent 10, which is where the reply is listed.
    // Once that set is empty its entry disappears, so only parent 20 is left as a key.
    moved.onTextMessageDeleted_usedByDiscussionChartCacheOnly(msg(11, 10, 600));
    moved.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(msg(11, 20, 600));
    EXPECT_EQ(moved.repliesByParentId(), Replies({{20, IdSet(QList<qint64> {11})}}));
    EXPECT_FALSE(moved.hasDiscussion(10));

    // With its last reply gone, message 10 is a plain top-level message again: it has no reply
    // entry, and asking for its replies gives an empty set.
    chart.onTextMessageDeleted_usedByDiscussionChartCacheOnly(msg(11, 10, 600));
    EXPECT_FALSE(chart.hasDiscussion(10));
    EXPECT_TRUE(chart.discussionTextMessageIds(10).isEmpty());
    EXPECT_EQ(chart.createdUtcMillisByTextMessageId(), Times({{10, 500}}));

    // Deleting what is not there changes nothing.
    const DiscussionChart before = chart;
    chart.onTextMessageDeleted_usedByDiscussionChartCacheOnly(msg(99, 98, 1));
    EXPECT_TRUE(chart == before);
}

TEST(DiscussionChartTest, ModifiersAgreeWithARebuiltChart)
{
    QRandomGenerator random(4242);
    QMap<qint64, TextMessage> messages;
    DiscussionChart chart = emptyChart();
    qint64 nextId = 1;
    // Candidates for a parent. Since only these are used, replies go one level deep.
    auto topLevelIds = [&messages]() {
        QList<qint64> ids;
        for (const TextMessage &m : messages) {
            if (!m.isInDiscussion()) {
                ids.append(m.textMessageId());
            }
        }
        return ids;
    };
    for (int step = 0; step < 3000; ++step) {
        // Out of ten, 0 to 4 insert, 5 to 7 update and 8 or 9 delete. An empty map forces an
        // insert, because the other branch picks from the existing ids.
        const int action = random.bounded(10);
        const QList<qint64> parents = topLevelIds();
        if (action < 5 || messages.isEmpty()) {
            const qint64 parent = (!parents.isEmpty() && random.bounded(2))
                ? parents.at(random.bounded(parents.size()))
                : 0;
            // Ids only go up and are never reused, so a deleted message cannot come back as a new
            // one.
            const TextMessage m = msg(nextId++, parent, random.bounded(100000));
            messages.insert(m.textMessageId(), m);
            chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(m);
        } else {
            const QList<qint64> ids = messages.keys();
            const TextMessage old = messages.value(ids.at(random.bounded(ids.size())));
            const bool hasReplies = chart.hasDiscussion(old.textMessageId());
            if (action < 8) {
                // Update: a reply may move to another parent or become
                // top-level; a top-level message with replies stays one.
                qint64 parent = old.parentTextMessageId();
                // If a message with replies became a reply itself, its own replies would hang
                // below a message that is not top-level.
                if (old.isInDiscussion() || !hasReplies) {
                    parent = random.bounded(3) == 0 || parents.isEmpty()
                        ? 0
                        : parents.at(random.bounded(parents.size()));
                    // parents still contains the message being updated if it is top-level, so the
                    // draw can hit it; it then stays top-level instead of becoming its own reply.
                    if (parent == old.textMessageId()) {
                        parent = 0;
                    }
                }
                const TextMessage updated
                    = msg(old.textMessageId(), parent, random.bounded(100000));
                // The chart has to see the old state go before the new one arrives. In reverse,
                // the deletion would remove the creation time just stored under the same id.
                chart.onTextMessageDeleted_usedByDiscussionChartCacheOnly(old);
                chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(updated);
                messages.insert(updated.textMessageId(), updated);
            } else if (!hasReplies) {
                // Only messages without replies are removed, so the parent of a reply stays among
                // the messages, as rebuild() needs.
                chart.onTextMessageDeleted_usedByDiscussionChartCacheOnly(old);
                messages.remove(old.textMessageId());
            }
        }
        if (step % 100 == 0) {
            // Rebuilding goes through all messages, so it runs only at steps 0, 100, 200 and so
            // on; the assertion stops at the first difference found.
            ASSERT_TRUE(chart == rebuild(3, messages)) << "step " << step;
        }
    }
    EXPECT_TRUE(chart == rebuild(3, messages));
    EXPECT_TRUE(DiscussionChart::fromByteArray(chart.toByteArray()) == chart);
}

TEST(DiscussionChartSerializerTest, GoldenChart)
{
    DiscussionChart chart = emptyChart(3);
    chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(msg(10, 0, 500));
    chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(msg(11, 10, 600));
    // Fixed bytes catch a change of layout that a round trip would miss, because writer and reader
    // could change together and still agree.
    const QByteArray expected = QByteArray::fromHex("080300000000000000"
                                                    "12010000000a00000000000000"
                                                    "1816000000"
                                                    "080a00000000000000"
                                                    "12010000000b00000000000000"
                                                    "1824000000"
                                                    "080a00000000000000"
                                                    "08f401000000000000"
                                                    "080b00000000000000"
                                                    "085802000000000000");
    EXPECT_EQ(chart.toByteArray().toHex(), expected.toHex());
    EXPECT_EQ(DiscussionChartSerializer::toByteArray(chart), expected);
    LogCapture log;
    const DiscussionChart back = DiscussionChart::fromByteArray(expected);
    EXPECT_TRUE(back == chart);
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(DiscussionChartSerializerTest, EmptyAndNullForms)
{
    LogCapture log;
    EXPECT_TRUE(DiscussionChart().toByteArray().isEmpty());
    EXPECT_TRUE(DiscussionChart::fromByteArray(QByteArray()).isNull());
    EXPECT_TRUE(DiscussionChartSerializer::toByteArray(Replies()).isEmpty());
    EXPECT_TRUE(DiscussionChartSerializer::toByteArray(Times()).isEmpty());
    // Filled beforehand to show that reading no bytes succeeds and clears the target, unlike a
    // failed read, which leaves it alone.
    Replies replies({{1, IdSet(QList<qint64> {2})}});
    EXPECT_TRUE(DiscussionChartSerializer::fromByteArray(QByteArray(), &replies));
    EXPECT_TRUE(replies.isEmpty());
    // An empty chart is not the null chart.
    const DiscussionChart empty = emptyChart(8);
    const DiscussionChart back = DiscussionChart::fromByteArray(empty.toByteArray());
    EXPECT_FALSE(back.isNull());
    EXPECT_EQ(back.roomId(), 8);
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(DiscussionChartSerializerTest, MapReaders)
{
    // Key 10 with its set, then key 12 with nothing after it: three items cannot form pairs.
    ArgList oddReplies;
    oddReplies.addInt64(10);
    oddReplies.addInt64Vector({11});
    oddReplies.addInt64(12);
    // Key 10 occurs twice. The later set {12} replaces {11, 13} and is not merged with it.
    ArgList unsortedReplies;
    unsortedReplies.addInt64(10);
    unsortedReplies.addInt64Vector({13, 11, 13});
    unsortedReplies.addInt64(10);
    unsortedReplies.addInt64Vector({12});
    ArgList wrongValueType;
    wrongValueType.addInt64(1);
    wrongValueType.addInt32(2);

    // Content the target has before reading: a failure must leave it as it is, a success must
    // replace it entirely, including key 99.
    const Replies keep({{99, IdSet(QList<qint64> {98})}});
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool ok;
        Replies expected;
    };
    const Case cases[] = {
        {"odd item count", oddReplies.toByteArray(), false, keep},
        {"no argument list", QByteArray::fromHex("08ff"), false, keep},
        {"wrong value type", wrongValueType.toByteArray(), false, keep},
        {"later key wins, sets sorted", unsortedReplies.toByteArray(), true,
         Replies({{10, IdSet(QList<qint64> {12})}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Replies out = keep;
        EXPECT_EQ(DiscussionChartSerializer::fromByteArray(c.bytes, &out), c.ok);
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(log.messages(QtCriticalMsg).size(), c.ok ? 0 : 1);
    }
    // In the table the unsorted set is overwritten by a later one, so the sorting is checked here
    // alone: 13, 11, 13 becomes 11, 13.
    ArgList sets;
    sets.addInt64(10);
    sets.addInt64Vector({13, 11, 13});
    Replies out;
    ASSERT_TRUE(DiscussionChartSerializer::fromByteArray(sets.toByteArray(), &out));
    EXPECT_EQ(out.value(10).values(), QList<qint64>({11, 13}));

    Times times;
    ASSERT_TRUE(DiscussionChartSerializer::fromByteArray(
        DiscussionChartSerializer::toByteArray(Times({{-1, 5}, {7, -9}})), &times));
    EXPECT_EQ(times, Times({{-1, 5}, {7, -9}}));
    LogCapture log;
    Times keptTimes({{1, 1}});
    EXPECT_FALSE(DiscussionChartSerializer::fromByteArray(oddReplies.toByteArray(), &keptTimes));
    EXPECT_EQ(keptTimes, Times({{1, 1}}));
    EXPECT_EQ(log.messages(QtCriticalMsg).size(), 1);
}

TEST(DiscussionChartSerializerTest, DamagedChartsReadAsNull)
{
    ArgList oddReplies;
    oddReplies.addInt64(10);
    // Builds a chart form whose four items are present and of the right type, so the two cases
    // with damaged maps fail only because of the bytes passed in.
    auto chartForm = [](const QByteArray &replies, const QByteArray &times) {
        ArgList args;
        args.addInt64(3);
        args.addInt64Vector({10});
        args.addByteArray(replies);
        args.addByteArray(times);
        return args.toByteArray();
    };
    ArgList firstNotInt64;
    firstNotInt64.addInt32(3);
    firstNotInt64.addInt64Vector({10});
    firstNotInt64.addByteArray(QByteArray());
    firstNotInt64.addByteArray(QByteArray());
    // Ends before the fourth item. An absent item is an error, whereas an empty byte array stands
    // for an empty map.
    ArgList threeItems;
    threeItems.addInt64(3);
    threeItems.addInt64Vector({10});
    threeItems.addByteArray(QByteArray());

    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"replies map with an odd item count", chartForm(oddReplies.toByteArray(), QByteArray())},
        {"time map damaged", chartForm(QByteArray(), QByteArray::fromHex("0800"))},
        {"first item no Int64", firstNotInt64.toByteArray()},
        {"time map missing", threeItems.toByteArray()},
        {"no argument list", QByteArray::fromHex("1a05000000")},
        {"truncated golden", chartForm(QByteArray(), QByteArray()).chopped(1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // One damaged part makes the whole chart null, even when the damage is inside a nested
        // map, and it is logged once rather than once per level.
        EXPECT_TRUE(DiscussionChart::fromByteArray(c.bytes).isNull());
        EXPECT_EQ(log.messages(QtCriticalMsg).size(), 1);
    }
}
