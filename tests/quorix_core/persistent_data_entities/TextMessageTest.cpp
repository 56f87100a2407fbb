#include <QDateTime>
#include <gtest/gtest.h>

#include "DateTimeDuration.h"
#include "LogCapture.h"
#include "TextMessage.h"
#include "TextMessageList.h"
#include "TextMessageProperties.h"
#include "TextMessageReadTimestamps.h"
#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"

namespace {

TextMessageProperties fullProperties()
{
    TextMessageProperties p;
    p.setPriority(TextMessagePriority::Blocker);
    p.setLastEditedUtcMillis(1234567890123);
    TextMessageReadTimestamps marks;
    marks.insert(9, 4000);
    marks.insert(5, 1000);
    p.setTextMessageReadTimestamps(marks);
    p.setIssueType(IssueType::MergeRequest);
    p.setIssueStatus(IssueStatus::Declined);
    p.setIssueAssignees({8, 3, 8});
    p.setDateTimeDuration(DateTimeDuration(1000, 60000));
    p.setRepliedToTextMessageId(77);
    p.textMessageUserReactions().setUserReaction(5, QStringLiteral("+1"));
    p.textMessageUserReactions().setUserReaction(7, QStringLiteral("+1"));
    p.textMessageUserReactions().setUserReaction(9, QStringLiteral("\u2764"));
    return p;
}

TextMessage message(qint64 id, qint64 meetingStart, bool withMeeting = true)
{
    TextMessageProperties p;
    if (withMeeting) {
        p.setDateTimeDuration(DateTimeDuration(meetingStart, 1));
    }
    return TextMessage(id, 1, 2, 0, TextMessageType::Meeting, TextMarkupType::TextPlain,
                       QStringLiteral("m"), p, 10, 20);
}

} // namespace

TEST(TextMessageTest, NullMessageHasDocumentedDefaults)
{
    const TextMessage m;
    EXPECT_TRUE(m.isNull());
    EXPECT_EQ(m.textMessageId(), 0);
    EXPECT_EQ(m.textMessageType(), TextMessageType::Regular);
    EXPECT_EQ(m.textMarkupType(), TextMarkupType::TextPlain);
    EXPECT_EQ(m.properties().priority(), TextMessagePriority::Normal);
    EXPECT_EQ(m.properties().issueType(), IssueType::Task);
    EXPECT_EQ(m.properties().issueStatus(), IssueStatus::Backlog);
    EXPECT_TRUE(m.properties().dateTimeDuration().isNull());
    EXPECT_EQ(m.properties().repliedToTextMessageId(), -1);
    EXPECT_EQ(m.toString(), QStringLiteral("TextMessage[Null]"));
}

TEST(TextMessageTest, IdPredicates)
{
    auto withParent = [](qint64 parent) {
        return TextMessage(1, 1, 1, parent, TextMessageType::Regular, TextMarkupType::TextPlain,
                           QString(), TextMessageProperties(), 0, 0);
    };
    EXPECT_FALSE(withParent(0).isInDiscussion());
    EXPECT_FALSE(withParent(-5).isInDiscussion());
    EXPECT_TRUE(withParent(1).isInDiscussion());
    EXPECT_FALSE(TextMessage::isValidTextMessageId(0));
    EXPECT_FALSE(TextMessage::isValidTextMessageId(-3));
    EXPECT_TRUE(TextMessage::isValidTextMessageId(1));

    TextMessage a(4, 5, 6, 7, TextMessageType::Regular, TextMarkupType::TextPlain,
                  QStringLiteral("a"), TextMessageProperties(), 1, 2);
    TextMessage b(4, 5, 6, 7, TextMessageType::Issue, TextMarkupType::TextHtml, QStringLiteral("b"),
                  fullProperties(), 3, 4);
    TextMessage c(4, 5, 6, 8, TextMessageType::Regular, TextMarkupType::TextPlain,
                  QStringLiteral("a"), TextMessageProperties(), 1, 2);
    EXPECT_TRUE(a.hasSameIds(b));
    EXPECT_FALSE(a.hasSameIds(c));
    EXPECT_TRUE(
        a.hasSameIds(TextMessage(4, 5, 6, 7, TextMessageType::Regular, TextMarkupType::TextPlain,
                                 QString(), TextMessageProperties(), 0, 0)));
}

TEST(TextMessageTest, MarkModifiedByLeavesOnlyTheActingUserAsReader)
{
    TextMessageProperties p;
    p.setLastEditedUtcMillis(555);
    p.textMessageReadTimestamps().insert(3, 100);
    p.textMessageReadTimestamps().insert(5, 200);
    TextMessage m(1, 2, 3, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                  QStringLiteral("x"), p, 10, 10);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    m.markModifiedBy(7);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    EXPECT_GE(m.lastModifiedUtcMillis(), before);
    EXPECT_LE(m.lastModifiedUtcMillis(), after);
    EXPECT_EQ(m.properties().textMessageReadTimestamps().userIds(), QList<qint64>({7}));
    EXPECT_EQ(m.properties().textMessageReadTimestamps().readUtcMillis(7),
              m.lastModifiedUtcMillis());
    EXPECT_EQ(m.properties().lastEditedUtcMillis(), 555);
    EXPECT_FALSE(m.isNull());
}

TEST(TextMessageTest, InequalityCoversEveryField)
{
    const TextMessage base(1, 2, 3, 4, TextMessageType::Issue, TextMarkupType::TextMarkdown,
                           QStringLiteral("Text"), fullProperties(), 5, 6);
    EXPECT_FALSE(base != base);
    TextMessageProperties otherReaction = fullProperties();
    otherReaction.textMessageUserReactions().setUserReaction(11, QStringLiteral("x"));
    const TextMessage variants[] = {
        TextMessage(),
        TextMessage(9, 2, 3, 4, TextMessageType::Issue, TextMarkupType::TextMarkdown,
                    QStringLiteral("Text"), fullProperties(), 5, 6),
        TextMessage(1, 9, 3, 4, TextMessageType::Issue, TextMarkupType::TextMarkdown,
                    QStringLiteral("Text"), fullProperties(), 5, 6),
        TextMessage(1, 2, 9, 4, TextMessageType::Issue, TextMarkupType::TextMarkdown,
                    QStringLiteral("Text"), fullProperties(), 5, 6),
        TextMessage(1, 2, 3, 9, TextMessageType::Issue, TextMarkupType::TextMarkdown,
                    QStringLiteral("Text"), fullProperties(), 5, 6),
        TextMessage(1, 2, 3, 4, TextMessageType::Meeting, TextMarkupType::TextMarkdown,
                    QStringLiteral("Text"), fullProperties(), 5, 6),
        TextMessage(1, 2, 3, 4, TextMessageType::Issue, TextMarkupType::TextCode,
                    QStringLiteral("Text"), fullProperties(), 5, 6),
        TextMessage(1, 2, 3, 4, TextMessageType::Issue, TextMarkupType::TextMarkdown,
                    QStringLiteral("text"), fullProperties(), 5, 6),
        TextMessage(1, 2, 3, 4, TextMessageType::Issue, TextMarkupType::TextMarkdown,
                    QStringLiteral("Text"), otherReaction, 5, 6),
        TextMessage(1, 2, 3, 4, TextMessageType::Issue, TextMarkupType::TextMarkdown,
                    QStringLiteral("Text"), fullProperties(), 9, 6),
        TextMessage(1, 2, 3, 4, TextMessageType::Issue, TextMarkupType::TextMarkdown,
                    QStringLiteral("Text"), fullProperties(), 5, 9),
    };
    for (size_t i = 0; i < std::size(variants); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(base != variants[i]);
    }
}

TEST(TextMessageTest, DebugTextShowsTheBodyOnlyAsItsLength)
{
    TextMessageProperties p;
    p.setIssueAssignees({3, 4});
    const TextMessage m(10, 2, 3, 0, TextMessageType::Issue, TextMarkupType::TextHtml,
                        QStringLiteral("top secret plan"), p, 100, 200);
    const QString text = m.toString();
    EXPECT_FALSE(text.contains(QStringLiteral("secret")));
    EXPECT_EQ(
        text,
        QStringLiteral(
            "TextMessage[m_textMessageId=10, m_userId=2, m_roomId=3, m_parentTextMessageId=0, "
            "m_textMessageType.name()=Issue, m_textMarkupType.name()=TextHtml, "
            "m_text.size()=15, m_properties=TextMessageProperties[m_priority.name()=Normal, "
            "m_lastEditedUtcMillis=0, m_textMessageReadTimestamps=TextMessageReadTimestamps[], "
            "m_issueType.name()=Task, m_issueStatus.name()=Backlog, m_issueAssignees={3, 4}, "
            "m_dateTimeDuration.toDebugString()=DateTimeDuration[Null], "
            "m_repliedToTextMessageId=-1], m_createdUtcMillis=100, "
            "m_lastModifiedUtcMillis=200]"));
}

TEST(TextMessagePropertiesTest, RoundTripWithEveryFieldSet)
{
    const TextMessageProperties p = fullProperties();
    const QByteArray blob = p.toByteArray();
    ArgMap map;
    ASSERT_TRUE(ArgMap::fromByteArray(blob, &map));
    EXPECT_EQ(map.size(), 9);
    EXPECT_EQ(map.value(1, qint8(-7)), qint8(0));
    EXPECT_EQ(map.value(4, qint8(-7)), qint8(7));
    EXPECT_EQ(map.value(5, qint8(-7)), qint8(7));
    EXPECT_EQ(map.value(6, QVector<qint64>()), QVector<qint64>({8, 3, 8}));
    EXPECT_EQ(map.value(7, QByteArray()).size(), 16);
    EXPECT_EQ(map.value(3, QByteArray()).size(), 32);

    LogCapture log;
    const TextMessageProperties back = TextMessageProperties::fromByteArray(blob);
    EXPECT_TRUE(back == p);
    EXPECT_EQ(back.toByteArray(), blob);
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
    EXPECT_EQ(TextMessageProperties::textMessageReadTimestampsFromByteArray(blob),
              p.textMessageReadTimestamps());
}

TEST(TextMessagePropertiesTest, DefaultsRoundTripAndMissingKeys)
{
    const TextMessageProperties defaults;
    {
        LogCapture log;
        EXPECT_TRUE(TextMessageProperties::fromByteArray(defaults.toByteArray()) == defaults);
        EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
    }
    ArgMap onlyKey2;
    onlyKey2.setValue(2, qint64(42));
    struct Case
    {
        const char *name;
        QByteArray blob;
        int criticalLines;
        qint64 lastEdited;
    };
    const Case cases[] = {
        {"not a property map", QByteArray::fromHex("0601"), 0, 0},
        {"odd item count", QByteArray::fromHex("040100"), 0, 0},
        {"empty map", QByteArray(), 3, 0},
        {"only key 2", onlyKey2.toByteArray(), 3, 42},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const TextMessageProperties p = TextMessageProperties::fromByteArray(c.blob);
        EXPECT_EQ(log.messages(QtCriticalMsg).size(), c.criticalLines);
        EXPECT_EQ(p.priority(), TextMessagePriority::Normal);
        EXPECT_EQ(p.issueType(), IssueType::Task);
        EXPECT_EQ(p.issueStatus(), IssueStatus::Backlog);
        EXPECT_EQ(p.lastEditedUtcMillis(), c.lastEdited);
        EXPECT_EQ(p.repliedToTextMessageId(), -1);
        EXPECT_TRUE(p.dateTimeDuration().isNull());
        EXPECT_TRUE(p.textMessageReadTimestamps().isEmpty());
        EXPECT_TRUE(p.textMessageUserReactions().isEmpty());
    }
}

TEST(TextMessagePropertiesTest, KeyOfAnotherItemTypeReadsAsDefault)
{
    ArgMap map;
    map.setValue(1, qint32(0)); // Int32 instead of Int8
    map.setValue(2, qint32(5));
    map.setValue(4, qint8(3));
    map.setValue(5, qint8(5));
    map.setValue(8, qint32(9));
    LogCapture log;
    const TextMessageProperties p = TextMessageProperties::fromByteArray(map.toByteArray());
    EXPECT_EQ(p.priority(), TextMessagePriority::Normal);
    EXPECT_EQ(p.lastEditedUtcMillis(), 0);
    EXPECT_EQ(p.issueType(), IssueType::Bug);
    EXPECT_EQ(p.issueStatus(), IssueStatus::Done);
    EXPECT_EQ(p.repliedToTextMessageId(), -1);
    EXPECT_EQ(log.messages(QtCriticalMsg).size(), 1);
}

TEST(TextMessagePropertiesTest, ReadMarksOnlyDecoder)
{
    EXPECT_TRUE(
        TextMessageProperties::textMessageReadTimestampsFromByteArray(QByteArray::fromHex("ff"))
            .isEmpty());
    ArgMap map;
    TextMessageReadTimestamps marks;
    marks.insert(2, 3);
    map.setValue(3, marks.toByteArray());
    map.setValue(1, QStringLiteral("key 1 of the wrong type is not decoded"));
    LogCapture log;
    EXPECT_EQ(TextMessageProperties::textMessageReadTimestampsFromByteArray(map.toByteArray()),
              marks);
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(TextMessageReadTimestampsTest, RawFormIsAscendingPairs)
{
    TextMessageReadTimestamps marks;
    marks.insert(9, 100);
    marks.insert(5, 200);
    const QByteArray bytes = marks.toByteArray();
    EXPECT_EQ(bytes.toHex(),
              QByteArray("0500000000000000c800000000000000"
                         "09000000000000006400000000000000"));
    EXPECT_EQ(marks.toString(), QStringLiteral("TextMessageReadTimestamps[5:200, 9:100]"));
    EXPECT_TRUE(TextMessageReadTimestamps().toByteArray().isEmpty());
    EXPECT_EQ(TextMessageReadTimestamps().toString(),
              QStringLiteral("TextMessageReadTimestamps[]"));

    struct Case
    {
        const char *name;
        QByteArray bytes;
        QList<qint64> userIds;
    };
    const QByteArray negative = QByteArray::fromHex("ffffffffffffffff0100000000000000");
    const Case cases[] = {
        {"empty", QByteArray(), {}},
        {"8 bytes: a user without a time", bytes.left(8), {}},
        {"40 bytes: tail ignored", bytes + bytes.left(8), {5, 9}},
        {"31 bytes", bytes.left(31), {5}},
        {"negative user id", negative, {-1}},
        {"later pair for the same user wins",
         bytes.left(16) + bytes.left(8) + bytes.mid(24, 8),
         {5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TextMessageReadTimestamps read = TextMessageReadTimestamps::fromByteArray(c.bytes);
        EXPECT_EQ(read.userIds(), c.userIds);
    }
    EXPECT_EQ(TextMessageReadTimestamps::fromByteArray(bytes), marks);
    const TextMessageReadTimestamps replaced = TextMessageReadTimestamps::fromByteArray(
        bytes.left(16) + bytes.left(8) + bytes.mid(24, 8));
    EXPECT_EQ(replaced.readUtcMillis(5), 100);
}

TEST(TextMessageReadTimestampsTest, Editing)
{
    TextMessageReadTimestamps marks;
    marks.insert(3, 1);
    marks.insert(3, 2);
    EXPECT_EQ(marks.size(), 1);
    EXPECT_EQ(marks.readUtcMillis(3), 2);
    EXPECT_TRUE(marks.contains(3));
    EXPECT_EQ(marks.remove(4), 0);
    EXPECT_EQ(marks.remove(3), 1);
    EXPECT_FALSE(marks.contains(3));
    marks.insert(1, 1);
    marks.clear();
    EXPECT_TRUE(marks.isEmpty());
}

TEST(DateTimeDurationTest, RawFormAndLengthChecks)
{
    const DateTimeDuration d(1000, 60000);
    EXPECT_EQ(d.toByteArray().toHex(), QByteArray("e80300000000000060ea000000000000"));
    EXPECT_TRUE(DateTimeDuration().toByteArray().isEmpty());
    EXPECT_EQ(DateTimeDuration::fromByteArray(d.toByteArray()), d);
    EXPECT_EQ(DateTimeDuration::fromByteArray(DateTimeDuration(-5, 0).toByteArray()),
              DateTimeDuration(-5, 0));

    struct Case
    {
        const char *name;
        QByteArray bytes;
        int criticalLines;
    };
    const Case cases[] = {
        {"empty", QByteArray(), 0},
        {"15 bytes", d.toByteArray().left(15), 1},
        {"17 bytes", d.toByteArray() + '\0', 1},
        {"1 byte", QByteArray(1, '\x01'), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_TRUE(DateTimeDuration::fromByteArray(c.bytes).isNull());
        const QStringList lines = log.messages(QtCriticalMsg);
        ASSERT_EQ(lines.size(), c.criticalLines);
        if (c.criticalLines) {
            EXPECT_EQ(lines.first(),
                      QStringLiteral("Wrong serializedForm.length() %1").arg(c.bytes.size()));
        }
    }
}

TEST(DateTimeDurationTest, EqualityAndDebugText)
{
    EXPECT_EQ(DateTimeDuration(), DateTimeDuration());
    EXPECT_NE(DateTimeDuration(), DateTimeDuration(0, 0));
    EXPECT_NE(DateTimeDuration(1, 2), DateTimeDuration(1, 3));
    EXPECT_EQ(DateTimeDuration().toDebugString(), QStringLiteral("DateTimeDuration[Null]"));
    const QString local = QDateTime::fromMSecsSinceEpoch(1000).toString(Qt::TextDate);
    EXPECT_EQ(
        DateTimeDuration(1000, 60000).toDebugString(),
        QStringLiteral("DateTimeDuration[m_dateTimeUtcMillis=1000 (%1), m_durationMillis=60000]")
            .arg(local));
}

TEST(TextMessageListTest, SortByMeetingDateTimeIsStable)
{
    TextMessageList list;
    list << message(1, 300) << message(2, 0, false) << message(3, 100) << message(4, 100)
         << message(5, 300) << message(6, 100);
    list.sortByMeetingDateTime();
    EXPECT_EQ(list.textMessageIds(), QList<qint64>({2, 3, 4, 6, 1, 5}));

    // The null meeting time sorts as start 0, before a meeting after 1970 and
    // after one before it.
    TextMessageList mixed;
    mixed << message(1, 300) << message(2, 0, false) << message(3, -50);
    mixed.sortByMeetingDateTime();
    EXPECT_EQ(mixed.textMessageIds(), QList<qint64>({3, 2, 1}));
}

TEST(TextMessageListTest, IdsAndDebugText)
{
    EXPECT_TRUE(TextMessageList().textMessageIds().isEmpty());
    const TextMessage m = message(7, 1);
    TextMessageList twice(m);
    twice.append(m);
    EXPECT_EQ(twice.textMessageIds(), QList<qint64>({7, 7}));
    EXPECT_EQ(TextMessageList().toString(), QStringLiteral("TextMessageList[]"));
    TextMessageList two;
    two << TextMessage() << TextMessage();
    EXPECT_EQ(two.toString(),
              QStringLiteral("TextMessageList[TextMessage[Null], TextMessage[Null]]"));
}
