/*
 * Stores pictures for the users that SetUp creates and compares the DAO's checksum with one
 * computed here independently. picture() builds the rows, and digestOf() rebuilds the expected
 * SHA-1 from pairs of id and time, so the tests pin down the byte layout of the checksum and not
 * merely that it is stable. Inserts that break a key must throw and leave the number of pictures
 * as it was.
 */
#include "StorageException.h"
#include "StorageFixture.h"

#include <LogCapture.h>

#include <QCryptographicHash>
#include <QtEndian>

using namespace storage_test;

namespace {

class UserPictureDaoImplTest : public StorageFixture
{
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        // Users must exist before the pictures that refer to them: ids 1 to 4 can take one, while
        // id 9 later cannot.
        for (qint64 id = 1; id <= 4; ++id)
            users()->insertUser(user(id, QStringLiteral("u%1").arg(id)));
    }

    static UserPicture picture(qint64 userId, qint64 lastModifiedUtcMillis)
    {
        // The explicit length of 7 keeps the trailing zero byte, so the comparisons also show that
        // the data is not cut at a terminator.
        return UserPicture(userId, QByteArray("\xff\xd8jpeg\x00", 7), UserPictureProperties(), 5,
                           lastModifiedUtcMillis);
    }

    // Each record adds 16 bytes: the user id, then the modification time, both as little-endian
    // 64-bit integers. For {1, 100} that is 01 and seven zero bytes, then hex 64 and seven zero
    // bytes. The order of the records changes the result, so callers list them by ascending id.
    static QByteArray digestOf(const QList<QPair<qint64, qint64>> &records)
    {
        QByteArray bytes;
        for (const auto &record : records) {
            char buffer[8];
            qToLittleEndian(record.first, buffer);
            bytes.append(buffer, 8);
            qToLittleEndian(record.second, buffer);
            bytes.append(buffer, 8);
        }
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    }
};

TEST_F(UserPictureDaoImplTest, StoresFindsUpdatesAndDeletes)
{
    EXPECT_EQ(pictures()->userPictureCount(), 0);
    EXPECT_TRUE(pictures()->findUserPictureByUserId(1).isNull());
    // A user without a picture gives -1.
    EXPECT_EQ(pictures()->userPictureLastModifiedUtcMillisByUserId(1), -1);

    pictures()->insertUserPicture(picture(1, 50));
    EXPECT_EQ(pictures()->findUserPictureByUserId(1), picture(1, 50));
    EXPECT_EQ(pictures()->userPictureLastModifiedUtcMillisByUserId(1), 50);
    EXPECT_EQ(pictures()->userPictureCount(), 1);

    const UserPicture changed(1, "png", UserPictureProperties(), 6, 60);
    pictures()->updateUserPicture(changed);
    EXPECT_EQ(pictures()->findUserPictureByUserId(1), changed);
    pictures()->updateUserPicture(picture(3, 70)); // no picture yet: nothing happens
    EXPECT_TRUE(pictures()->findUserPictureByUserId(3).isNull());

    pictures()->deleteUserPictureByUserId(1);
    pictures()->deleteUserPictureByUserId(2);
    EXPECT_EQ(pictures()->userPictureCount(), 0);
    ASSERT_TRUE(finishPass(m_path));
    DirectConnection db(m_path);
    EXPECT_EQ(db.column("SELECT count(*) FROM USER_PICTURE"), (QStringList {"0"}));
}

TEST_F(UserPictureDaoImplTest, WritesThatBreakTheKeysThrow)
{
    pictures()->insertUserPicture(picture(1, 50));
    struct Case
    {
        const char *name;
        UserPicture picture;
        const char *what;
    };
    const Case cases[] = {
        {"second picture of a user", picture(1, 51), "UNIQUE constraint failed"},
        {"picture of a missing user", picture(9, 51), "FOREIGN KEY constraint failed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        try {
            pictures()->insertUserPicture(c.picture);
            ADD_FAILURE() << "no exception";
        } catch (const StorageException &e) {
            EXPECT_TRUE(
                e.m_where.startsWith("storage_impl::UserPictureDaoImpl::insertUserPicture:"));
            EXPECT_TRUE(e.m_what.contains(c.what)) << e.m_what.toStdString();
        }
    }
    EXPECT_EQ(pictures()->userPictureCount(), 1);
}

TEST_F(UserPictureDaoImplTest, ChecksumCoversTheListedPicturesOnly)
{
    // Without a matching picture the result is the SHA-1 of zero bytes, not an empty array.
    const QByteArray empty = QCryptographicHash::hash(QByteArray(), QCryptographicHash::Sha1);
    EXPECT_EQ(pictures()->usersPicturesChecksumByUsersIds({}), empty);
    EXPECT_EQ(pictures()->usersPicturesChecksumByUsersIds({1, 2, 3}), empty);

    // Inserted out of id order, so a digest that followed insertion order would not match.
    pictures()->insertUserPicture(picture(3, 300));
    pictures()->insertUserPicture(picture(1, 100));
    pictures()->insertUserPicture(picture(4, 400));
    struct Case
    {
        const char *name;
        QList<qint64> userIds;
        QByteArray digest;
    };
    const Case cases[] = {
        {"ascending ids", {1, 3}, digestOf({{1, 100}, {3, 300}})},
        {"any order", {3, 1}, digestOf({{1, 100}, {3, 300}})},
        {"duplicates count once", {1, 3, 3}, digestOf({{1, 100}, {3, 300}})},
        {"ids without picture add nothing", {2, 4, -5}, digestOf({{4, 400}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray digest = pictures()->usersPicturesChecksumByUsersIds(c.userIds);
        EXPECT_EQ(digest.size(), 20);
        EXPECT_EQ(digest.toHex(), c.digest.toHex());
    }
    const QByteArray before = pictures()->usersPicturesChecksumByUsersIds({1, 3});
    // Only the time changes, from 300 to 301, with the same image bytes, so the time alone must
    // alter the digest.
    pictures()->updateUserPicture(picture(3, 301));
    EXPECT_NE(pictures()->usersPicturesChecksumByUsersIds({1, 3}), before);
    EXPECT_EQ(pictures()->usersPicturesChecksumByUsersIds({1, 4}), digestOf({{1, 100}, {4, 400}}));
}

} // namespace
