/*
 * Exercises the attachment table and its upload and download task tables through the storage's DAO
 * objects, on a database seeded with two users, two rooms and three messages. Attachments hang on
 * a message and a room, and tasks hang on an attachment, so rows must be inserted from parent to
 * child and deleted in the opposite order. The tests cover reading back, bulk deletes, refused
 * writes and the checksum built from ids and last-modified times.
 */
#include "Attachment.h"
#include "AttachmentDao.h"
#include "AttachmentDownloadTask.h"
#include "AttachmentDownloadTaskDao.h"
#include "AttachmentList.h"
#include "AttachmentUploadTask.h"
#include "AttachmentUploadTaskDao.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "StorageException.h"
#include "StorageTablesFixture.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <algorithm>

namespace {

class AttachmentDaoImplTest : public StorageTablesFixture
{
protected:
    // Users and rooms come before the messages that refer to them. User 1 writes message 100 in
    // room 10 and message 102 in room 20, user 2 writes message 101 in room 10; the expected ids
    // below all follow from this layout.
    void SetUp() override
    {
        StorageTablesFixture::SetUp();
        addUser(1);
        addUser(2);
        addRoom(10);
        addRoom(20);
        addMessage(message(100, 1, 10));
        addMessage(message(101, 2, 10));
        addMessage(message(102, 1, 20));
    }

    AttachmentDao *dao() { return storage().attachmentDao(); }

    // Derives every field from the id, so that a mixed-up row or column shows. Id 2 gives a
    // thumbnail, size 2000, creation time 52 and last-modified time 502. A last-modified argument
    // of 0 means the default of 500 + id, so a real 0 can't be asked for here.
    static Attachment attachment(qint64 id, qint64 textMessageId, qint64 roomId,
                                 qint64 lastModifiedUtcMillis = 0,
                                 const QString &fileName = QStringLiteral("file.txt"))
    {
        AttachmentProperties properties;
        properties.setHasThumbnail(id % 2 == 0);
        return Attachment(id, textMessageId, roomId,
                          AttachmentState::ReadyForDownloadFromServerToClient, fileName, 1000 * id,
                          QByteArray::fromHex("a1b2c3"), properties, 50 + id,
                          lastModifiedUtcMillis ? lastModifiedUtcMillis : 500 + id);
    }

    // Puts ids in a fixed order, for results whose row order the tests don't rely on.
    static QList<qint64> sorted(QList<qint64> ids)
    {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(AttachmentDaoImplTest, SchemaAndIndexes)
{
    EXPECT_EQ(rows("SELECT name FROM pragma_table_info('ATTACHMENT') ORDER BY cid"),
              QStringList({"ATTACHMENT_ID", "TEXT_MESSAGE_ID", "ROOM_ID", "ATTACHMENT_STATE",
                           "FILE_NAME", "FILE_SIZE", "FILE_CHECKSUM", "PROPERTIES",
                           "CREATED_UTC_MILLIS", "LAST_MODIFIED_UTC_MILLIS"}));
    // SQLite stores no SQL text for the indexes it makes itself for key and unique constraints, so
    // the filter leaves just those created by a statement.
    EXPECT_EQ(rows("SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = "
                   "'ATTACHMENT' AND sql IS NOT NULL ORDER BY name"),
              QStringList({"IDX_ATTACHMENT_ROOM_ID", "IDX_ATTACHMENT_TEXT_MESSAGE_ID"}));
    for (const char *table : {"ATTACHMENT_UPLOAD_TASK", "ATTACHMENT_DOWNLOAD_TASK"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(rows(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid")
                           .arg(QLatin1String(table))),
                  QStringList({"ATTACHMENT_ID", "FILE_PATH_NAME", "STATE"}));
    }
}

TEST_F(AttachmentDaoImplTest, AttachmentsReadBackAndSelectByMessageIdsAndUser)
{
    EXPECT_EQ(dao()->nextAttachmentId(), 1);
    // The name mixes Cyrillic with a character that takes two UTF-16 units, so a lossy text
    // conversion would break the comparison.
    const Attachment first = attachment(1, 100, 10, 0, QStringLiteral("Отчёт 📄.pdf"));
    dao()->insertAttachment(first);
    // A null file name and a null checksum must be storable. Qt treats null and empty byte arrays
    // as equal, so the check below asks only that no bytes come back.
    Attachment empty(2, 101, 10, AttachmentState::Initial, QString(), 0, QByteArray(),
                     AttachmentProperties(), 1, 2);
    dao()->insertAttachment(empty);
    dao()->insertAttachment(attachment(3, 102, 20));
    dao()->insertAttachment(attachment(4, 100, 10));

    EXPECT_EQ(dao()->findAttachmentByAttachmentId(1), first);
    EXPECT_EQ(dao()->findAttachmentByAttachmentId(2).fileChecksum(), QByteArray());
    // An unknown id gives a null attachment, not an exception.
    EXPECT_TRUE(dao()->findAttachmentByAttachmentId(99).isNull());
    EXPECT_EQ(sorted(dao()->selectAttachmentsByTextMessageId(100).attachmentIds()),
              QList<qint64>({1, 4}));
    // Id 99 doesn't exist and 4 is asked for twice: unknown ids are skipped and a repeated one
    // yields a single attachment.
    EXPECT_EQ(sorted(dao()->selectAttachmentsByAttachmentIds({4, 99, 1, 4}).attachmentIds()),
              QList<qint64>({1, 4}));
    EXPECT_TRUE(dao()->selectAttachmentsByAttachmentIds({}).isEmpty());
    // An attachment row holds no user, so the owner is that of its message. User 1 wrote 100 and
    // 102, which carry attachments 1, 4 and 3; attachment 2 belongs to user 2 through message 101.
    EXPECT_EQ(sorted(dao()->attachmentIdsByUserId(1)), QList<qint64>({1, 3, 4}));
    EXPECT_EQ(dao()->attachmentCount(), 4);

    // The update also moves the attachment from message 100 to 101, so the link to the message is
    // not fixed at insert.
    Attachment renamed = attachment(1, 101, 10, 777, QStringLiteral("renamed"));
    dao()->updateAttachment(renamed);
    EXPECT_EQ(dao()->findAttachmentByAttachmentId(1), renamed);
}

TEST_F(AttachmentDaoImplTest, DeletesByMessageRoomAndAuthor)
{
    dao()->insertAttachment(attachment(1, 100, 10));
    dao()->insertAttachment(attachment(2, 101, 10));
    dao()->insertAttachment(attachment(3, 102, 20));
    dao()->insertAttachment(attachment(4, 100, 10));

    // Only the user's own messages lose their files, in every room.
    dao()->deleteAttachmentsByUserId(1);
    EXPECT_EQ(dao()->attachmentIdsByUserId(2), QList<qint64>({2}));
    EXPECT_EQ(dao()->attachmentCount(), 1);
    // Message 100 is still there after its files were deleted, so it can take a new one.
    dao()->insertAttachment(attachment(5, 100, 10));
    dao()->deleteAttachmentsByTextMessageId(100);
    EXPECT_TRUE(dao()->findAttachmentByAttachmentId(5).isNull());
    // Attachment 2 is the one left in room 10. Deleting the unknown id 99 afterwards must pass
    // without an exception.
    dao()->deleteAttachmentsByRoomId(10);
    dao()->deleteAttachmentByAttachmentId(99);
    EXPECT_EQ(dao()->attachmentCount(), 0);
}

TEST_F(AttachmentDaoImplTest, ForeignKeysChainTasksAttachmentsMessagesAndRooms)
{
    EXPECT_THROW(dao()->insertAttachment(attachment(1, 999, 10)), StorageException);
    // The message exists here and the room doesn't, so the room reference is checked on its own
    // and not just through the message.
    EXPECT_THROW(dao()->insertAttachment(attachment(1, 100, 99)), StorageException);
    EXPECT_THROW(
        storage().attachmentUploadTaskDao()->insertAttachmentUploadTask(
            AttachmentUploadTask(1, QStringLiteral("/tmp/a"), AttachmentUploadTaskState::Active)),
        StorageException);

    dao()->insertAttachment(attachment(1, 100, 10));
    storage().attachmentUploadTaskDao()->insertAttachmentUploadTask(
        AttachmentUploadTask(1, QStringLiteral("/tmp/up"), AttachmentUploadTaskState::Active));
    storage().attachmentDownloadTaskDao()->insertAttachmentDownloadTask(AttachmentDownloadTask(
        1, QStringLiteral("/tmp/down"), AttachmentDownloadTaskState::Paused));
    // An attachment has at most one upload task, even with another path and state. The download
    // task above was accepted for the same id, so the limit holds per direction.
    EXPECT_THROW(
        storage().attachmentUploadTaskDao()->insertAttachmentUploadTask(
            AttachmentUploadTask(1, QStringLiteral("/tmp/x"), AttachmentUploadTaskState::Paused)),
        StorageException);

    // Each link refuses to go before what refers to it.
    EXPECT_THROW(dao()->deleteAttachmentByAttachmentId(1), StorageException);
    EXPECT_THROW(storage().textMessageDao()->deleteTextMessageByTextMessageId(100),
                 StorageException);
    EXPECT_THROW(storage().textMessageDao()->deleteTextMessagesByUserId(1), StorageException);
    EXPECT_THROW(storage().roomDao()->deleteRoomByRoomId(10), StorageException);
    storage().attachmentUploadTaskDao()->deleteAttachmentUploadTaskByAttachmentId(1);
    // The download task alone still holds the attachment. Only when both tasks are gone can it be
    // deleted, and after it the message.
    EXPECT_THROW(dao()->deleteAttachmentByAttachmentId(1), StorageException);
    storage().attachmentDownloadTaskDao()->deleteAttachmentDownloadTaskByAttachmentId(1);
    dao()->deleteAttachmentByAttachmentId(1);
    storage().textMessageDao()->deleteTextMessageByTextMessageId(100);
}

TEST_F(AttachmentDaoImplTest, TransferTasksReadBackPerDirection)
{
    dao()->insertAttachment(attachment(1, 100, 10));
    dao()->insertAttachment(attachment(2, 100, 10));
    AttachmentUploadTaskDao *uploads = storage().attachmentUploadTaskDao();
    AttachmentDownloadTaskDao *downloads = storage().attachmentDownloadTaskDao();

    uploads->insertAttachmentUploadTask(
        AttachmentUploadTask(1, QStringLiteral("/up/ä"), AttachmentUploadTaskState::Active));
    // The update finds its row by attachment id and replaces both path and state.
    uploads->updateAttachmentUploadTask(
        AttachmentUploadTask(1, QStringLiteral("/up/b"), AttachmentUploadTaskState::Paused));
    const AttachmentUploadTask upload = uploads->findAttachmentUploadTaskByAttachmentId(1);
    EXPECT_EQ(upload.filePathName(), QStringLiteral("/up/b"));
    EXPECT_EQ(upload.state(), AttachmentUploadTaskState::Paused);
    EXPECT_TRUE(uploads->findAttachmentUploadTaskByAttachmentId(2).isNull());
    // Attachment 1 has an upload task at this point, which must not show up among the downloads.
    EXPECT_TRUE(downloads->findAttachmentDownloadTaskByAttachmentId(1).isNull());

    downloads->insertAttachmentDownloadTask(AttachmentDownloadTask(
        2, QStringLiteral("/down/2"), AttachmentDownloadTaskState::Completed));
    downloads->insertAttachmentDownloadTask(
        AttachmentDownloadTask(1, QStringLiteral("/down/1"), AttachmentDownloadTaskState::Active));
    EXPECT_EQ(uploads->selectAllAttachmentUploadTasks().size(), 1);
    const QList<AttachmentDownloadTask> all = downloads->selectAllAttachmentDownloadTasks();
    ASSERT_EQ(all.size(), 2);
    // Looks up the expected values by attachment id, so the order in which the tasks are returned
    // doesn't matter.
    for (const AttachmentDownloadTask &task : all) {
        EXPECT_EQ(task.filePathName(), QStringLiteral("/down/%1").arg(task.attachmentId()));
        EXPECT_EQ(task.state(),
                  task.attachmentId() == 2 ? AttachmentDownloadTaskState::Completed
                                           : AttachmentDownloadTaskState::Active);
    }
    downloads->deleteAttachmentDownloadTaskByAttachmentId(2);
    EXPECT_EQ(downloads->selectAllAttachmentDownloadTasks().size(), 1);
}

TEST_F(AttachmentDaoImplTest, LastModifiedMapsAndChecksum)
{
    // Attachment 3 goes to room 20, which leaves room 10 with 1, 2, 4 and 5. The gap matters for
    // the range and the pages below.
    for (qint64 id = 1; id <= 5; ++id)
        dao()->insertAttachment(attachment(id, id == 3 ? 102 : 100, id == 3 ? 20 : 10));

    EXPECT_EQ(dao()->attachmentIdToLastModifiedMap(10).entityIds(), QList<qint64>({1, 2, 4, 5}));
    // Both ends of the range are included: 2 and 4 are returned, while 3 lies inside the range but
    // in the other room.
    EXPECT_EQ(dao()->attachmentIdToLastModifiedMap(10, EntityIdRange(2, 4)),
              (EntityIdToLastModifiedMap {{2, 502}, {4, 504}}));

    // Rebuilds the checksum by hand for a page size of 2. Pages are cut by number of attachments,
    // not by id range, so the gap at 3 doesn't shorten one. Each page hashes two 16-byte records
    // to a 20-byte digest, and the final hash runs over the 40 bytes of both digests.
    QByteArray pageDigests;
    const QList<QList<qint64>> pages = {{1, 2}, {4, 5}};
    for (const QList<qint64> &page : pages) {
        QByteArray records;
        for (qint64 id : page) {
            // A record is the id followed by the last-modified time, both little-endian whatever
            // the host's byte order.
            const qint64 pair[2] = {qToLittleEndian(id), qToLittleEndian(500 + id)};
            records.append(reinterpret_cast<const char *>(pair), sizeof pair);
        }
        pageDigests += QCryptographicHash::hash(records, QCryptographicHash::Sha1);
    }
    EXPECT_EQ(dao()->attachmentSummaryChecksum(10, 2),
              QCryptographicHash::hash(pageDigests, QCryptographicHash::Sha1));
    // A room without attachments gives the hash of no data, not an empty checksum.
    EXPECT_EQ(dao()->attachmentSummaryChecksum(30, 2),
              QCryptographicHash::hash(QByteArray(), QCryptographicHash::Sha1));

    // Only the last-modified time moves it.
    const QByteArray before = dao()->attachmentSummaryChecksum(10, 2);
    // 501 is the time attachment 1 already had by default, so the file name is all that changes.
    dao()->updateAttachment(attachment(1, 100, 10, 501, QStringLiteral("other name")));
    EXPECT_EQ(dao()->attachmentSummaryChecksum(10, 2), before);
    dao()->updateAttachment(attachment(1, 100, 10, 9999));
    EXPECT_NE(dao()->attachmentSummaryChecksum(10, 2), before);
}

} // namespace
