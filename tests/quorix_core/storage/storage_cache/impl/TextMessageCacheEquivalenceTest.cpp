#include "TextMessageCacheFixture.h"

#include <QSet>
#include <random>

namespace {

// Seeded random writes through the cache; after every step each answer the
// cache gives from memory equals the table's.
class TextMessageCacheEquivalenceTest : public TextMessageCacheFixture,
                                        public ::testing::WithParamInterface<unsigned>
{
protected:
    static constexpr int s_userCount = 6;
    static constexpr int s_roomCount = 4;

    void SetUp() override
    {
        TextMessageCacheFixture::SetUp();
        for (qint64 userId = 1; userId <= s_userCount; ++userId) {
            m_userIds.append(userId);
            addUser(userId);
        }
        for (qint64 roomId = 1; roomId <= s_roomCount; ++roomId) {
            m_roomIds.append(10 * roomId);
            addRoom(10 * roomId);
        }
        for (const qint64 userId : m_userIds) {
            for (const qint64 roomId : m_roomIds) {
                if (chance(60)) {
                    join(userId, roomId);
                }
            }
        }
        m_issueFilters = {
            IssueFilter(),
            IssueFilter({}, {m_roomIds.at(0), m_roomIds.at(2)}, {}, {}, {}, {}, false),
            IssueFilter({1, 2}, {}, {}, {}, {IssueStatus::ToDo, IssueStatus::Done}, {}, false),
            IssueFilter({}, {}, {3, 4}, {}, {}, {}, true),
            IssueFilter({}, {}, {}, {IssueType::Bug}, {}, {TextMessagePriority::High}, false),
            IssueFilter({}, {}, {}, {}, {}, {}, true),
        };
    }

    bool chance(int percent) { return int(m_random() % 100) < percent; }
    template<typename T>
    T pick(const QList<T> &values)
    {
        return values.at(qsizetype(m_random() % values.size()));
    }

    QList<qint64> randomSubset(const QList<qint64> &values, int percent)
    {
        QList<qint64> subset;
        for (const qint64 value : values) {
            if (chance(percent)) {
                subset.append(value);
            }
        }
        return subset;
    }

    TextMessageProperties randomProperties()
    {
        TextMessageProperties properties = readBy(randomSubset(m_userIds, 40));
        properties.setIssueStatus(
            pick(QList<IssueStatus> {IssueStatus::Backlog, IssueStatus::ToDo, IssueStatus::Done}));
        properties.setIssueType(pick(QList<IssueType> {IssueType::Task, IssueType::Bug}));
        properties.setPriority(pick(
            QList<TextMessagePriority> {TextMessagePriority::Normal, TextMessagePriority::High}));
        properties.setIssueAssignees(randomSubset(m_userIds, 20));
        return properties;
    }

    // Mostly top-level; replies go under any message, of any room, or
    // under an id that names nothing.
    qint64 randomParentId()
    {
        if (m_textMessageIds.isEmpty() || chance(50)) {
            return chance(90) ? 0 : -1;
        }
        return chance(90) ? pick(m_textMessageIds) : 999;
    }

    TextMessageType randomType()
    {
        const int roll = int(m_random() % 10);
        return roll < 6 ? TextMessageType::Regular
                        : (roll < 9 ? TextMessageType::Issue : TextMessageType::Meeting);
    }

    void insertOne()
    {
        const qint64 id = cache().nextTextMessageId();
        TextMessage created(id, pick(m_userIds), pick(m_roomIds), randomParentId(), randomType(),
                            TextMarkupType::TextPlain, QStringLiteral("text %1").arg(id),
                            randomProperties(), 1000 + id, 2000 + id);
        cache().insertTextMessage(created);
        m_textMessageIds.append(id);
    }

    void updateOne()
    {
        const TextMessage old = dao()->findTextMessageByTextMessageId(pick(m_textMessageIds));
        const qint64 roomId = chance(30) ? pick(m_roomIds) : old.roomId();
        const qint64 parentId = chance(30) ? randomParentId() : old.parentTextMessageId();
        const TextMessageType type = chance(30) ? randomType() : old.textMessageType();
        const TextMessageProperties properties = chance(50) ? randomProperties() : old.properties();
        const qint64 lastModified
            = chance(70) ? old.lastModifiedUtcMillis() + 1 : old.lastModifiedUtcMillis();
        const qint64 userId = chance(10) ? pick(m_userIds) : old.userId();
        cache().updateTextMessage(TextMessage(old.textMessageId(), userId, roomId, parentId, type,
                                              old.textMarkupType(), old.text() + 'u', properties,
                                              old.createdUtcMillis(), lastModified));
    }

    void deleteOne()
    {
        const qint64 id = pick(m_textMessageIds);
        cache().deleteTextMessageByTextMessageId(id);
        m_textMessageIds.removeAll(id);
    }

    void joinOrLeave()
    {
        const qint64 userId = pick(m_userIds);
        const qint64 roomId = pick(m_roomIds);
        if (memberships()->findUserToRoomRelationByUserIdAndRoomId(userId, roomId).isNull()) {
            join(userId, roomId);
        } else {
            memberships()->deleteUserToRoomRelationByUserIdAndRoomId(userId, roomId);
        }
    }

    void step()
    {
        const int roll = int(m_random() % 100);
        if (m_textMessageIds.size() < 4 || roll < 35) {
            insertOne();
        } else if (roll < 55) {
            updateOne();
        } else if (roll < 65) {
            deleteOne();
        } else if (roll < 72) {
            cache().setTextMessageReadTimestampsByTextMessageIds(randomSubset(m_textMessageIds, 30),
                                                                 pick(m_userIds), 7000);
        } else if (roll < 77) {
            cache().setReadTimestampsForUnreadTextMessagesInRoom(pick(m_roomIds), pick(m_userIds),
                                                                 7100);
        } else if (roll < 88) {
            joinOrLeave();
        } else if (roll < 91) {
            memberships()->deleteAllUserToRoomRelationsByRoomId(pick(m_roomIds));
        } else if (roll < 93) {
            memberships()->deleteAllUserToRoomRelationsByUserId(pick(m_userIds));
        } else if (roll < 96) {
            // Readers that nothing else changes: the author reads their own.
            const qint64 id = pick(m_textMessageIds);
            const TextMessage old = dao()->findTextMessageByTextMessageId(id);
            TextMessage changed = old;
            changed.properties().textMessageReadTimestamps().insert(old.userId(), 9000);
            cache().updateTextMessage(changed);
        } else if (roll < 97) {
            const qint64 roomId = pick(m_roomIds);
            cache().deleteTextMessagesByRoomIdAndTextMessageIdRange(roomId, EntityIdRange(5, 15));
            forgetGone();
        } else if (roll < 98) {
            cache().deleteTextMessagesByUserId(pick(m_userIds));
            forgetGone();
        } else if (roll < 99) {
            restart();
        } else {
            cache().deleteTextMessagesByRoomId(pick(m_roomIds));
            forgetGone();
        }
    }

    // A new cache from the old one's byte form, as after a restart: it
    // knows the saved summaries but not their rooms without unread messages.
    void restart()
    {
        const QByteArray bytes = cache().toByteArray();
        auto restored = std::make_unique<storage_cache_impl::TextMessageCache>(
            m_storage->textMessageDao(), m_view.get());
        ASSERT_TRUE(restored->fromByteArray(bytes));
        m_view->userToRoomRelationCache()->setMembershipChangeListener(restored.get());
        m_cache = std::move(restored);
        ++m_restarts;
    }

    void forgetGone()
    {
        const QList<qint64> all = dao()->selectAllTextMessageIds();
        m_textMessageIds = all;
    }

    std::mt19937 m_random {GetParam()};
    QList<qint64> m_userIds;
    QList<qint64> m_roomIds;
    QList<qint64> m_textMessageIds;
    QList<IssueFilter> m_issueFilters;
    int m_restarts = 0;
};

TEST_P(TextMessageCacheEquivalenceTest, EveryAnswerEqualsTheTablesAfterEveryWrite)
{
    LogCapture log;
    for (int i = 0; i < 250; ++i) {
        step();
        SCOPED_TRACE(QStringLiteral("after step %1").arg(i).toStdString());
        QList<qint64> asked = m_textMessageIds;
        asked.append(999); // never stored
        expectMatchesDao(m_userIds, m_roomIds, asked, m_issueFilters);
        if (HasFailure()) {
            break;
        }
    }
    EXPECT_GT(m_restarts, 0);
    // The run stayed on the paths where nothing is refused.
    EXPECT_EQ(log.count(QStringLiteral("Could not")), 0) << log.messages().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Seeds, TextMessageCacheEquivalenceTest,
                         ::testing::Values(1u, 7u, 42u, 2024u));

} // namespace
