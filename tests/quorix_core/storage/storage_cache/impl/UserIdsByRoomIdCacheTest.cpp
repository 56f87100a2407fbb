#include "impl/UserIdsByRoomIdCache.h"
#include "TextMessageCacheFixture.h"

using storage_cache_impl::UserIdsByRoomIdCache;

namespace {

const QString kAuthorsQuery = QStringLiteral(
    "SELECT DISTINCT USER_ID FROM TEXT_MESSAGE WHERE ROOM_ID = :0 ORDER BY USER_ID ASC");

class UserIdsByRoomIdCacheTest : public TextMessageCacheFixture
{
protected:
    void SetUp() override
    {
        TextMessageCacheFixture::SetUp();
        for (qint64 userId = 1; userId <= 4; ++userId) {
            addUser(userId);
        }
        addRoom(10);
        addRoom(20);
        dao()->insertTextMessage(message(1, 1, 10));
        dao()->insertTextMessage(message(2, 4, 10));
        m_authors = std::make_unique<UserIdsByRoomIdCache>(dao());
    }

    std::unique_ptr<UserIdsByRoomIdCache> m_authors;
};

TEST_F(UserIdsByRoomIdCacheTest, ANewAuthorTakesItsAscendingPlaceWithoutAQuery)
{
    EXPECT_EQ(m_authors->userIds(10), QList<qint64>({1, 4}));
    storage_test::SqlTrace trace(m_path);
    const TextMessage created = message(3, 2, 10);
    dao()->insertTextMessage(created);
    m_authors->onTextMessageInserted(created);
    // A room not held stays so until it is asked.
    m_authors->onTextMessageInserted(message(4, 3, 20));
    EXPECT_EQ(m_authors->size(), 1);
    EXPECT_EQ(m_authors->userIds(10), QList<qint64>({1, 2, 4}));
    EXPECT_EQ(trace.count(kAuthorsQuery), 0);
}

TEST_F(UserIdsByRoomIdCacheTest, ADeleteOrAMoveMakesTheRoomLoadAgain)
{
    m_authors->userIds(10);
    storage_test::SqlTrace trace(m_path);
    // Same ids: nothing about the authors changed.
    m_authors->onTextMessageUpdated(message(2, 4, 10, 0, TextMessageType::Issue),
                                    message(2, 4, 10));
    EXPECT_EQ(m_authors->userIds(10), QList<qint64>({1, 4}));
    EXPECT_EQ(trace.count(kAuthorsQuery), 0);

    const TextMessage old = message(2, 4, 10);
    const TextMessage moved = message(2, 4, 20);
    dao()->updateTextMessage(moved);
    m_authors->onTextMessageUpdated(moved, old);
    EXPECT_EQ(m_authors->userIds(10), QList<qint64>({1}));
    EXPECT_EQ(trace.count(kAuthorsQuery), 1);

    dao()->deleteTextMessageByTextMessageId(1);
    m_authors->onTextMessageDeleted(message(1, 1, 10));
    EXPECT_EQ(m_authors->userIds(10), QList<qint64>());
    EXPECT_EQ(trace.count(kAuthorsQuery), 2);
}

} // namespace
