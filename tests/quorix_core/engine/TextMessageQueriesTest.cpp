#include "EngineSeed.h"
#include "EngineTestSupport.h"

#include "EngineImpl.h"
#include "Storage.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "TextMessageEngine.h"

#include <LogCapture.h>

using namespace engine_test;
using namespace engine_test::seed;

namespace {

TextMessage message(qint64 id, qint64 userId, qint64 roomId, qint64 parentId = 0,
                    TextMessageType type = TextMessageType::Regular, qint64 meetingUtcMillis = 0)
{
    TextMessageProperties properties;
    if (meetingUtcMillis > 0) {
        properties.setDateTimeDuration(DateTimeDuration(meetingUtcMillis, 3600000));
    }
    return TextMessage(id, userId, roomId, parentId, type, TextMarkupType::TextPlain,
                       QStringLiteral("text %1").arg(id), properties, 3000 + id, 4000 + id);
}

QList<qint64> idsOf(const TextMessageList &messages)
{
    return messages.textMessageIds();
}

class TextMessageQueriesTest : public testing::TestWithParam<StorageKind>
{
protected:
    // On top of the seed (100 by alice and 101 by bob in general, 200 by
    // alice in pair):
    //   general: 102 by bob replies to 100, 103 by alice top-level,
    //            104 by carol and 105 by bob reply to 100, 106 by bob replies
    //            to 103; meetings 107 (at 9000) and 108 (at 8000) by carol
    //   pair:    201 by bob replies to 200; meeting 202 (at 8500) by alice
    void SetUp() override
    {
        m_fixture = std::make_unique<EngineFixture>(GetParam());
        Storage *storage = m_fixture->storage();
        seed::write(storage);
        for (const TextMessage &m :
             {message(102, kBob, kGeneral, kGeneralByAlice), message(103, kAlice, kGeneral),
              message(104, kCarol, kGeneral, kGeneralByAlice),
              message(105, kBob, kGeneral, kGeneralByAlice), message(106, kBob, kGeneral, 103),
              message(107, kCarol, kGeneral, 0, TextMessageType::Meeting, 9000),
              message(108, kCarol, kGeneral, 0, TextMessageType::Meeting, 8000),
              message(201, kBob, kPair, kPairByAlice),
              message(202, kAlice, kPair, 0, TextMessageType::Meeting, 8500)}) {
            storage->textMessageDao()->insertTextMessage(m);
        }
        ASSERT_TRUE(m_fixture->finishPass());
    }

    TextMessageEngine *messages() const { return m_fixture->engine()->textMessageEngine(); }

    std::unique_ptr<EngineFixture> m_fixture;
};

TEST_P(TextMessageQueriesTest, NeighboursAndLatestMessages)
{
    // The next lower id of the same room, replies counted.
    EXPECT_TRUE(messages()->previousTextMessageInRoom(kGeneralByAlice).isNull());
    EXPECT_EQ(messages()->previousTextMessageInRoom(104).textMessageId(), 103);
    EXPECT_EQ(messages()->previousTextMessageInRoom(201).textMessageId(), kPairByAlice);
    EXPECT_TRUE(messages()->previousTextMessageInRoom(kMissing).isNull());

    EXPECT_EQ(messages()->lastTextMessageInRoom(kGeneral).textMessageId(), 108);
    EXPECT_TRUE(messages()->lastTextMessageInRoom(kMissing).isNull());

    // Newer replies are skipped; only replies give null.
    EXPECT_EQ(messages()->lastTopLevelTextMessageByUserIdAndRoomId(kBob, kGeneral).textMessageId(),
              kGeneralByBob);
    EXPECT_TRUE(messages()->lastTopLevelTextMessageByUserIdAndRoomId(kBob, kPair).isNull());

    // The top-level message is part of its own discussion.
    EXPECT_EQ(
        messages()->lastTextMessageByUserIdInDiscussion(kBob, kGeneralByAlice).textMessageId(),
        105);
    EXPECT_EQ(
        messages()->lastTextMessageByUserIdInDiscussion(kAlice, kGeneralByAlice).textMessageId(),
        kGeneralByAlice);
    EXPECT_TRUE(messages()->lastTextMessageByUserIdInDiscussion(kCarol, 103).isNull());

    // The newest first.
    EXPECT_EQ(idsOf(messages()->selectLatestTextMessagesInRoom(kGeneral, 104, 2)),
              (QList<qint64> {108, 107}));
    EXPECT_EQ(idsOf(messages()->selectLatestTextMessagesInRoom(kGeneral, 106, -1)),
              (QList<qint64> {108, 107}));
}

TEST_P(TextMessageQueriesTest, DiscussionsAndTheirAuthors)
{
    LogCapture log;
    EXPECT_EQ(messages()->discussionTextMessageIds(kGeneralByAlice),
              (QList<qint64> {102, 104, 105}));
    EXPECT_EQ(messages()->discussionTextMessageIds(kGeneralByBob), QList<qint64>());
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList()) << "no replies is no fault";

    EXPECT_EQ(messages()->discussionTextMessageIds(102), QList<qint64>());
    EXPECT_EQ(messages()->discussionTextMessageIds(kMissing), QList<qint64>());
    EXPECT_EQ(log.messages(QtCriticalMsg),
              (QStringList {"\"Top level TextMessage expected by textMessageId=102.\"",
                            "\"TextMessage not found by textMessageId=999.\""}));

    // Each author once, in order of first reply; the top-level author only
    // when he replied too.
    EXPECT_EQ(messages()->selectUserIdsWhoCreatedTextMessagesInDiscussion(kGeneralByAlice),
              (QList<qint64> {kBob, kCarol}));
    EXPECT_EQ(messages()->selectUserIdsWhoCreatedTextMessagesInDiscussion(103),
              (QList<qint64> {kBob}));
}

TEST_P(TextMessageQueriesTest, ReadersSeeOnlyTheirRooms)
{
    // Carol is not in pair: its messages drop out, the rest keep the
    // order found.
    const QList<qint64> asked = {202, 103, kMissing, kPairByAlice, kGeneralByAlice};
    EXPECT_EQ(idsOf(messages()->selectTextMessagesByTextMessageIds(asked, kCarol)),
              (QList<qint64> {kGeneralByAlice, 103}));
    EXPECT_EQ(idsOf(messages()->selectTextMessagesByTextMessageIds(asked, kBob)),
              (QList<qint64> {kGeneralByAlice, 103, kPairByAlice, 202}));
    EXPECT_EQ(idsOf(messages()->selectTextMessagesByTextMessageIds(asked, kDave)), QList<qint64>());

    // Meetings of the user's rooms by start time.
    EXPECT_EQ(messages()->selectMeetingTextMessageIdsByUserId(kAlice),
              (QList<qint64> {108, 202, 107}));
    EXPECT_EQ(messages()->selectMeetingTextMessageIdsByUserId(kCarol), (QList<qint64> {108, 107}));
    EXPECT_EQ(messages()->selectMeetingTextMessageIdsByUserId(kDave), QList<qint64>());
}

INSTANTIATE_TEST_SUITE_P(Storages, TextMessageQueriesTest, testing::ValuesIn(storageKinds()),
                         storageKindName);

} // namespace
