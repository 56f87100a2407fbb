/*
 * Checks that caches cleared in the middle of a write still agree with the tables afterwards. Each
 * round commits one pass of rows, writes a second, reads through the caches to fill them, rolls
 * the second pass back on the storage's own connection and then makes a single write through one
 * cache. The storage's writesDiscarded signal reaches a lambda in the fixture that clears all the
 * caches and counts the call. The caches' answers are then compared with those of the DAOs. The
 * rounds share one storage, so later comparisons also cover the rows of earlier rounds.
 */
#include "AttachmentList.h"
#include "AttachmentUploadTask.h"
#include "AttachmentUploadTaskDao.h"
#include "DaoCacheFixture.h"
#include "LogCapture.h"
#include "RoomList.h"
#include "ServerProperty.h"
#include "ServerPropertyDao.h"
#include "StorageException.h"
#include "UserList.h"
#include "UserToRoomRelationList.h"
#include "impl/AttachmentCache.h"
#include "impl/AttachmentUploadTaskCache.h"
#include "impl/RoomCache.h"
#include "impl/ServerPropertyCache.h"
#include "impl/UserCache.h"
#include "impl/UserToRoomRelationCache.h"

using namespace storage_cache_impl;

namespace {

// The caches over a real storage whose discarded writes clear them all, as
// the storage cache wires it. SQLite ending a pass's transaction on its own
// is played by a ROLLBACK behind the storage's back: the storage notices it
// at the next write and reports the loss from inside that write.
class DiscardedWritesTest : public DaoCacheFixture
{
protected:
    void SetUp() override
    {
        // The base has to run first, since it creates the storage whose DAOs the caches below are
        // given.
        DaoCacheFixture::SetUp();
        m_users = std::make_unique<UserCache>(storage().userDao());
        m_rooms = std::make_unique<RoomCache>(storage().roomDao());
        m_memberships
            = std::make_unique<UserToRoomRelationCache>(storage().userToRoomRelationDao());
        m_attachments = std::make_unique<AttachmentCache>(storage().attachmentDao());
        m_uploads
            = std::make_unique<AttachmentUploadTaskCache>(storage().attachmentUploadTaskDao());
        m_properties = std::make_unique<ServerPropertyCache>(storage().serverPropertyDao());
        // Without a receiver object Qt calls the lambda directly during the emit, and that is what
        // puts the clearing inside the running write. The connection lasts until TearDown destroys
        // the storage, when the caches the lambda reaches through this still exist.
        QObject::connect(&storage(), &Storage::writesDiscarded, [this]() {
            ++m_discards;
            m_users->clear();
            m_rooms->clear();
            m_memberships->clear();
            m_attachments->clear();
            m_uploads->clear();
            m_properties->clear();
        });
    }

    // Rows of one pass: user, room, message, attachment, membership, upload
    // task and a property, all through the caches where one exists.
    void writePass(qint64 id)
    {
        // One number serves as the id of every row: writePass(2) makes user 2 write message 2 in
        // room 2, with attachment 2. The user and the room come first because the later rows refer
        // to them.
        m_users->insertUser(user(id));
        m_rooms->insertRoom(room(id));
        storage().textMessageDao()->insertTextMessage(message(id, id, id));
        m_attachments->insertAttachment(attachment(id, id, id));
        m_memberships->insertUserToRoomRelation(membership(id, id));
        // One task only: a task keeps its attachment from being deleted.
        if (id == 1)
            m_uploads->insertAttachmentUploadTask(
                AttachmentUploadTask(id, QStringLiteral("/up"), AttachmentUploadTaskState::Active));
    }

    // Loads the caches before the rollback so that they hold rows the table is about to lose; the
    // results themselves are ignored. The test passes one id beyond the last written one, which is
    // the id a following insert will use, so a "not found" remembered for it would show up later
    // as a difference.
    void readEverything(qint64 maxId)
    {
        m_users->selectAllUsers();
        m_rooms->selectAllRooms();
        m_uploads->selectAllAttachmentUploadTasks();
        m_properties->findServerPropertyByServerPropertyType(ServerPropertyType::QuorixServerId);
        for (qint64 id = 1; id <= maxId; ++id) {
            m_memberships->selectUserToRoomRelationsByRoomId(id);
            m_memberships->findUserToRoomRelationByUserIdAndRoomId(id, id);
            m_attachments->findAttachmentByAttachmentId(id);
            m_attachments->selectAttachmentsByTextMessageId(id);
            m_attachments->attachmentSummaryChecksum(id, 10);
        }
    }

    // Puts the same question to a cache and to its DAO and expects equal answers, for lists,
    // single rows and attachment checksums alike. The ids run one past the newest, so a missing
    // row is compared too.
    void expectSameAsTable(qint64 maxId)
    {
        Storage &s = storage();
        EXPECT_EQ(m_users->selectAllUsers(), s.userDao()->selectAllUsers());
        EXPECT_EQ(m_rooms->selectAllRooms(), s.roomDao()->selectAllRooms());
        EXPECT_EQ(m_uploads->selectAllAttachmentUploadTasks(),
                  s.attachmentUploadTaskDao()->selectAllAttachmentUploadTasks());
        EXPECT_EQ(m_properties->findServerPropertyByServerPropertyType(
                      ServerPropertyType::QuorixServerId),
                  s.serverPropertyDao()->findServerPropertyByServerPropertyType(
                      ServerPropertyType::QuorixServerId));
        for (qint64 id = 1; id <= maxId; ++id) {
            SCOPED_TRACE(id);
            EXPECT_EQ(m_users->findUserByUserId(id), s.userDao()->findUserByUserId(id));
            EXPECT_EQ(m_rooms->findRoomByRoomId(id), s.roomDao()->findRoomByRoomId(id));
            EXPECT_EQ(m_memberships->selectUserToRoomRelationsByRoomId(id),
                      s.userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(id));
            EXPECT_EQ(m_memberships->findUserToRoomRelationByUserIdAndRoomId(id, id),
                      s.userToRoomRelationDao()->findUserToRoomRelationByUserIdAndRoomId(id, id));
            EXPECT_EQ(m_attachments->findAttachmentByAttachmentId(id),
                      s.attachmentDao()->findAttachmentByAttachmentId(id));
            EXPECT_EQ(m_attachments->selectAttachmentsByTextMessageId(id),
                      s.attachmentDao()->selectAttachmentsByTextMessageId(id));
            EXPECT_EQ(m_attachments->attachmentIdToLastModifiedMap(id),
                      s.attachmentDao()->attachmentIdToLastModifiedMap(id));
            EXPECT_EQ(m_attachments->attachmentSummaryChecksum(id, 10),
                      s.attachmentDao()->attachmentSummaryChecksum(id, 10));
        }
    }

    std::unique_ptr<UserCache> m_users;
    std::unique_ptr<RoomCache> m_rooms;
    std::unique_ptr<UserToRoomRelationCache> m_memberships;
    std::unique_ptr<AttachmentCache> m_attachments;
    std::unique_ptr<AttachmentUploadTaskCache> m_uploads;
    std::unique_ptr<ServerPropertyCache> m_properties;
    // Counts over the whole test, so a round compares it with the value it had before its own
    // write.
    int m_discards = 0;
};

TEST_F(DiscardedWritesTest, ACacheClearedInsideAWriteHoldsNothingOfTheLostPass)
{
    // Each write below is the first after the loss, so the caches are
    // cleared while it runs, before it patches what it holds.
    const struct
    {
        const char *name;
        // base: the rows committed just before; next: a fresh id.
        std::function<void(qint64 base, qint64 next)> write;
    } writes[] = {
        {"user", [this](qint64, qint64 next) { m_users->insertUser(user(next)); }},
        {"user update",
         [this](qint64 base, qint64) { m_users->updateUser(user(base, QStringLiteral("new"))); }},
        {"room", [this](qint64, qint64 next) { m_rooms->insertRoom(room(next)); }},
        {"room update",
         [this](qint64 base, qint64) { m_rooms->updateRoom(room(base, QStringLiteral("new"))); }},
        {"membership",
         [this](qint64 base, qint64) {
             m_memberships->deleteAllUserToRoomRelationsByRoomId(base);
         }},
        {"attachment",
         [this](qint64 base, qint64) {
             // Changes only the last modified time of the committed attachment. In this round base
             // is 16, so 616 becomes 77, and a stale copy in memory would differ from the table.
             m_attachments->updateAttachment(attachment(base, base, base, 77));
         }},
        {"attachment delete",
         [this](qint64 base, qint64) { m_attachments->deleteAttachmentByAttachmentId(base); }},
        {"task",
         [this](qint64, qint64) {
             // Task 1 was written in the committed base of the first round, so the rollbacks of
             // later passes leave it in place and this update has a row to change.
             m_uploads->updateAttachmentUploadTask(AttachmentUploadTask(
                 1, QStringLiteral("/new"), AttachmentUploadTaskState::Paused));
         }},
        {"property",
         [this](qint64, qint64) {
             m_properties->insertServerProperty(
                 ServerProperty::fromTypeAndData(ServerPropertyType::QuorixServerId, "id"));
         }},
    };
    // Never reset between rounds, so no insert meets an id used before. Each round takes three:
    // the first has base 1, lost pass 2 and next 3, the second 4, 5 and 6. The delete round has
    // base 19, whose attachment has no upload task to hold it.
    qint64 id = 0;
    for (const auto &write : writes) {
        SCOPED_TRACE(write.name);
        // A committed base, then a pass that will be lost.
        const qint64 base = ++id;
        writePass(base);
        ASSERT_TRUE(storage_test::finishPass(m_path));
        writePass(++id);
        readEverything(id + 1);
        // Has to follow readEverything: now the caches hold rows of the second pass that the table
        // no longer has, and nothing has told them so yet.
        ASSERT_TRUE(storage_test::execOnConnection(m_path, QStringLiteral("ROLLBACK")));

        const int discards = m_discards;
        // Lives outside the try block so that the handler can still add the captured log lines to
        // the failure text.
        LogCapture log;
        try {
            write.write(base, ++id);
        } catch (const StorageException &e) {
            FAIL() << e.toString().toStdString() << log.messages().join("\n").toStdString();
        }
        // One lost pass must be reported exactly once, even though the write that noticed it
        // carries on afterwards.
        EXPECT_EQ(m_discards, discards + 1);
        expectSameAsTable(id + 1);
        // The lost pass's rows are gone from memory as from the table.
        EXPECT_TRUE(m_users->findUserByUserId(base + 1).isNull());
        EXPECT_TRUE(m_rooms->findRoomByRoomId(base + 1).isNull());
        EXPECT_TRUE(m_attachments->findAttachmentByAttachmentId(base + 1).isNull());
        ASSERT_TRUE(storage_test::finishPass(m_path));
        // The first comparison ran while the new write's pass was still open; this one shows that
        // finishing the pass changes nothing the caches answer.
        expectSameAsTable(id + 1);
        // Later rounds use the same caches and tables, so they would probably repeat a mismatch
        // from this one and bury the name of the write that caused it.
        if (HasFailure())
            return;
    }
}

} // namespace
