/*
 * Checks the attachment store against real files: where they lie, how chunks are appended and
 * read, how many stay open, and how deletion and import treat them. Most tests work through the
 * AttachmentFileStorage interface and then look at the disk, so the store's answer and the actual
 * file are compared. Those about open files also look into the implementation's file pool. A
 * StoreWorld per test or case supplies a seeded engine and an empty attachments directory, and
 * files from an earlier run are imitated by writing them straight to the path the store gives.
 */
#include "AttachmentFileStorage.h"
#include "AttachmentChunkResponse.h"
#include "AttachmentStoreWorld.h"
#include "LogCapture.h"
#include "RoomEngine.h"
#include "prime/TimeRange.h"
#include "UserEngine.h"
#include "impl/AttachmentFilePool.h"
#include "impl/AttachmentFileStorageImpl.h"

#include <QTemporaryFile>

#include <limits>

using namespace attachment_store_test;
using namespace engine_test::seed;
using attachment_file_storage_impl::AttachmentFileStorageImpl;

namespace {

// Counts the entries of /proc/self/fd, so it works on Linux only. The System filter is needed
// because many descriptors are links to sockets or pipes, which a plain listing leaves out.
// Listing the directory takes a descriptor too, so only the difference between two calls is
// meaningful.
int openDescriptorCount()
{
    return int(QDir(QStringLiteral("/proc/self/fd"))
                   .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                   .size());
}

// The cast is unchecked and relies on AttachmentFileStorage::create returning this implementation.
AttachmentFileStorageImpl *storageImpl(const StoreWorld &world)
{
    return static_cast<AttachmentFileStorageImpl *>(world.storage());
}

} // namespace

TEST(AttachmentFileStorageTest, OneStorePerServerFoundByItsServer)
{
    StoreWorld world;
    EXPECT_EQ(AttachmentFileStorage::instance(world.server()), world.storage());
    EXPECT_EQ(world.storage()->parent(), world.server());

    LogCapture log;
    // An object that owns no store must give null and a log line, not the store of another server.
    QObject otherServer;
    EXPECT_EQ(AttachmentFileStorage::instance(&otherServer), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("AttachmentFileStorage not created")));
}

TEST(AttachmentFileStorageTest, AttachmentOneLivesAtItsHashPathWithItsThumbnailBeside)
{
    StoreWorld world;
    // The 40 hex digits are split into two directories of two digits and a file name of the other
    // 36. The path is written out so that a change of the scheme, which would lose track of files
    // already stored, fails here.
    const QString expected = world.attachmentsDirPath()
        + QStringLiteral("/3d/a8/9ee273be13437e7ecf760f3fbd4dc0e8d1fe");
    EXPECT_EQ(world.storage()->attachmentFilePath(1), expected);

    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a") + QByteArray(100, 'p');
    ASSERT_TRUE(world.storage()->setAttachmentThumbnail(1, png));
    EXPECT_EQ(readFile(expected + QStringLiteral("_thumb.png")), png);
    QByteArray thumbnail;
    ASSERT_TRUE(world.storage()->readAttachmentThumbnail(1, &thumbnail));
    EXPECT_EQ(thumbnail, png);

    // Clearing leaves an empty thumbnail file; a missing one reads as false.
    ASSERT_TRUE(world.storage()->setAttachmentThumbnail(1, QByteArray()));
    ASSERT_TRUE(world.storage()->readAttachmentThumbnail(1, &thumbnail));
    EXPECT_TRUE(thumbnail.isEmpty());
    EXPECT_FALSE(world.storage()->readAttachmentThumbnail(2, &thumbnail));
}

TEST(AttachmentFileStorageTest, ChunksMustFollowEachOtherWithinTheAnnouncedSize)
{
    StoreWorld world;
    const qint64 id = world.createAttachment(10);
    struct Step
    {
        const char *name;
        qint64 offset;
        QByteArray data;
        AppendAttachmentChunkError expected;
        QByteArray fileAfter;
    };
    // The steps share one file, so their order matters. After "abcd" only offset 4 is accepted.
    // Seven bytes there would end at 11, past the announced 10, while four end at 8 and fit. Each
    // refused step must leave the file as it was, or the last one would fail.
    const Step steps[] = {
        {"first chunk creates directories and file", 0, "abcd", AppendAttachmentChunkError::Ok,
         "abcd"},
        {"repeated chunk", 0, "abcd", AppendAttachmentChunkError::WrongChunkOffsetError, "abcd"},
        {"gap", 6, "gh", AppendAttachmentChunkError::WrongChunkOffsetError, "abcd"},
        {"negative offset", -1, "x", AppendAttachmentChunkError::WrongChunkOffsetError, "abcd"},
        {"past the announced size", 4, "efghijk", AppendAttachmentChunkError::ChunkDataTooLongError,
         "abcd"},
        {"next chunk", 4, "efgh", AppendAttachmentChunkError::Ok, "abcdefgh"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(world.storage()->appendAttachmentChunk(id, step.offset, step.data, 10),
                  step.expected);
        EXPECT_EQ(readFile(world.storage()->attachmentFilePath(id)), step.fileAfter);
        // The upload ends at 8 of 10 bytes, so no step may start the verification.
        EXPECT_EQ(world.state(id), AttachmentState::UploadFromClientToServerInProgress);
    }
}

TEST(AttachmentFileStorageTest, RelativeAttachmentsDirectoryRefusesEveryWrite)
{
    StoreWorld world;
    // Owner of a second store on the same engine. Being declared after the world, it is destroyed
    // first and takes its store with it while the engine still exists.
    QObject server;
    AttachmentFileStorage *storage = AttachmentFileStorage::create(
        QStringLiteral("relative/attachments"), world.engine(), nullptr, nullptr, &server);
    const qint64 id = world.createAttachment(4);
    EXPECT_EQ(storage->appendAttachmentChunk(id, 0, "abcd", 4),
              AppendAttachmentChunkError::FileWriteError);
    EXPECT_FALSE(storage->setAttachmentThumbnail(id, "png"));
    // The refusal must come before any directory is made, or the test would leave one in its
    // working directory.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("relative")));
}

TEST(AttachmentFileStorageTest, ReadsGiveWhatTheFileHasAndRefuseNegativeRanges)
{
    StoreWorld world;
    // No attachment is created for this id: a read goes by the file at the id's path.
    const qint64 id = 77;
    ASSERT_TRUE(writeFile(world.storage()->attachmentFilePath(id), "0123456789"));
    struct Case
    {
        const char *name;
        qint64 attachmentId;
        qint64 offset;
        int length;
        bool ok;
        QByteArray data;
    };
    // Reaching the end is no error: offset 8 with length 10 gives the two bytes left, and offsets
    // 10 and 50 succeed with nothing. Only negative values and a missing file are refused.
    const Case cases[] = {
        {"start", id, 0, 4, true, "0123"},
        {"middle", id, 3, 2, true, "34"},
        {"over the end", id, 8, 10, true, "89"},
        {"at the end", id, 10, 5, true, ""},
        {"beyond the end", id, 50, 5, true, ""},
        {"nothing asked", id, 2, 0, true, ""},
        {"negative offset", id, -1, 4, false, "untouched"},
        {"negative length", id, 0, -1, false, "untouched"},
        {"no such file", 78, 0, 4, false, "untouched"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The marker shows that a refused read leaves the caller's buffer alone, and that a
        // successful empty read really clears it.
        QByteArray data = "untouched";
        EXPECT_EQ(world.storage()->readAttachmentChunk(c.attachmentId, c.offset, c.length, &data),
                  c.ok);
        EXPECT_EQ(data, c.data);
    }
}

TEST(AttachmentFileStorageTest, OneReadNeverReturnsMoreThanOneResponseFrameCarries)
{
    StoreWorld world;
    const qint64 id = 77;
    // Longer than a whole frame by 1000 bytes, so one read cannot return everything.
    const QByteArray content(DataFrame::kDefaultMaxDataLength + 1000, 'z');
    ASSERT_TRUE(writeFile(world.storage()->attachmentFilePath(id), content));

    QByteArray data;
    ASSERT_TRUE(
        world.storage()->readAttachmentChunk(id, 0, std::numeric_limits<int>::max(), &data));
    // Guards against a limit that is far too careful: less than 100 bytes of the frame may go to
    // anything but file data.
    ASSERT_GT(data.size(), DataFrame::kDefaultMaxDataLength - 100);
    const client_server_protocol::AttachmentChunkResponse response(
        std::numeric_limits<qint32>::max(), client_server_protocol::ResponseError(), id, 0, data);
    // Data and response fields together fill the frame exactly, so a single byte more would not
    // fit.
    EXPECT_EQ(response.toByteArray().size(), DataFrame::kDefaultMaxDataLength);

    // The rest is still there for the next request.
    QByteArray rest;
    // At most 1099 bytes are left, well under the limit, so one more read must bring all of them
    // however large the requested length is.
    ASSERT_TRUE(world.storage()->readAttachmentChunk(id, data.size(), 1 << 30, &rest));
    EXPECT_EQ(data + rest, content);
}

TEST(AttachmentFileStorageTest, AppendThroughAFileFirstOpenedByAReadWrites)
{
    StoreWorld world;
    const qint64 id = world.createAttachment(8);
    // The first half from an earlier run, read back before the upload goes on.
    ASSERT_TRUE(writeFile(world.storage()->attachmentFilePath(id), "abcd"));
    QByteArray data;
    // This read makes the store open the file before any append does. If it kept a handle good
    // only for reading, the append below would fail.
    ASSERT_TRUE(world.storage()->readAttachmentChunk(id, 0, 4, &data));
    ASSERT_EQ(data, "abcd");

    // Offset 4 is right only if the store goes by the size of the file on disk, since it did not
    // write the first four bytes itself.
    EXPECT_EQ(world.storage()->appendAttachmentChunk(id, 4, "ef", 8),
              AppendAttachmentChunkError::Ok);
    // Eight bytes are asked for but six exist, so the read also shows that the appended bytes are
    // visible at once.
    ASSERT_TRUE(world.storage()->readAttachmentChunk(id, 0, 8, &data));
    EXPECT_EQ(data, "abcdef");
}

TEST(AttachmentFileStorageTest, OpenFilesAreBoundedAndAnEvictedUploadGoesOn)
{
    StoreWorld world;
    // A hundred files more than may stay open, so the store has to close some along the way.
    const int fileCount = AttachmentFileStorageImpl::kMaxOpenFiles + 100;
    for (qint64 id = 1; id <= fileCount; ++id) {
        // Ids from 10001 up keep these files apart from that of the upload created next.
        ASSERT_TRUE(writeFile(world.storage()->attachmentFilePath(10000 + id), "x"));
    }
    const qint64 upload = world.createAttachment(4);
    ASSERT_EQ(world.storage()->appendAttachmentChunk(upload, 0, "ab", 4),
              AppendAttachmentChunkError::Ok);

    // Taken while the upload's file is open, so the count below measures only what the reads add.
    const int before = openDescriptorCount();
    QByteArray data;
    for (qint64 id = 1; id <= fileCount; ++id) {
        ASSERT_TRUE(world.storage()->readAttachmentChunk(10000 + id, 0, 1, &data));
    }
    // Lets work deferred to zero timers finish, so that files about to be closed are not counted
    // as open.
    ASSERT_TRUE(session_test::runPendingZeroTimers());
    EXPECT_LE(openDescriptorCount() - before, AttachmentFileStorageImpl::kMaxOpenFiles);
    EXPECT_EQ(storageImpl(world)->filePool()->numberOfFiles(),
              AttachmentFileStorageImpl::kMaxOpenFiles);
    // The upload was used before all the reads, which makes it the first to go.
    EXPECT_FALSE(storageImpl(world)->filePool()->contains(upload));

    // The store has to reopen the file and go on at offset 2 without cutting off the "ab" already
    // there.
    EXPECT_EQ(world.storage()->appendAttachmentChunk(upload, 2, "cd", 4),
              AppendAttachmentChunkError::Ok);
    EXPECT_EQ(readFile(world.storage()->attachmentFilePath(upload)), "abcd");
}

TEST(AttachmentFileStorageTest, TheLeastRecentlyUsedFileIsTheOneClosed)
{
    StoreWorld world;
    const int limit = AttachmentFileStorageImpl::kMaxOpenFiles;
    QByteArray data;
    // Fills the pool exactly to its limit, so nothing has been closed yet when the loop ends.
    for (qint64 id = 1; id <= limit; ++id) {
        ASSERT_TRUE(writeFile(world.storage()->attachmentFilePath(id), "x"));
        ASSERT_TRUE(world.storage()->readAttachmentChunk(id, 0, 1, &data));
    }
    // The first file is used again, so the second is now the oldest.
    ASSERT_TRUE(world.storage()->readAttachmentChunk(1, 0, 1, &data));
    ASSERT_TRUE(writeFile(world.storage()->attachmentFilePath(limit + 1), "x"));
    // One file over the limit. The order of use is now 2, 3, up to the limit, then 1, so file 2
    // has to make room. Closing by order of opening would wrongly pick file 1.
    ASSERT_TRUE(world.storage()->readAttachmentChunk(limit + 1, 0, 1, &data));

    const auto *pool = storageImpl(world)->filePool();
    EXPECT_TRUE(pool->contains(1));
    EXPECT_FALSE(pool->contains(2));
    EXPECT_TRUE(pool->contains(3));
    EXPECT_TRUE(pool->contains(limit + 1));
}

TEST(AttachmentFileStorageTest, AFileIdleForFiveSecondsIsClosed)
{
    StoreWorld world;
    const qint64 id = world.createAttachment(4);
    ASSERT_EQ(world.storage()->appendAttachmentChunk(id, 0, "ab", 4),
              AppendAttachmentChunkError::Ok);
    // Read after the append has returned, so the span measured can be slightly shorter than the
    // real idle time. The bound of 4900 leaves 100 ms for that and for timer inaccuracy.
    const qint64 appendedAt = session_test::nowMillis();
    const auto *pool = storageImpl(world)->filePool();
    ASSERT_TRUE(pool->contains(id));
    ASSERT_TRUE(waitUntil([&] { return !pool->contains(id); }));
    EXPECT_GE(session_test::nowMillis() - appendedAt, 4900);
    // Closing an idle file must not end its upload: the next chunk is still accepted at offset 2.
    EXPECT_EQ(world.storage()->appendAttachmentChunk(id, 2, "cd", 4),
              AppendAttachmentChunkError::Ok);
}

TEST(AttachmentFileStorageTest, DeletionRemovesFileThumbnailAndEmptiedDirectoriesOnly)
{
    StoreWorld world;
    AttachmentFileStorage *storage = world.storage();
    const QString root = world.attachmentsDirPath();
    // Attachment 1 lives under 3d/a8; find one under 3d with other next digits.
    qint64 cousin = 2;
    while (!storage->attachmentFilePath(cousin).startsWith(root + QStringLiteral("/3d/"))
           || storage->attachmentFilePath(cousin).startsWith(root + QStringLiteral("/3d/a8/"))) {
        ++cousin;
    }
    const QString file = storage->attachmentFilePath(1);
    const QString thumbnail = file + QStringLiteral("_thumb.png");

    ASSERT_TRUE(writeFile(file, "data"));
    ASSERT_TRUE(writeFile(thumbnail, "png"));
    ASSERT_TRUE(writeFile(storage->attachmentFilePath(cousin), "cousin"));
    // The directory a8 is empty afterwards and goes, while 3d still holds the cousin's directory
    // and has to stay.
    EXPECT_TRUE(storage->deleteAttachmentFile(1));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(thumbnail));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/3d/a8")));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/3d")));

    // The last file of the tree: everything below the attachments directory
    // goes, the directory itself stays.
    EXPECT_TRUE(storage->deleteAttachmentFile(cousin));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/3d")));
    EXPECT_TRUE(QFileInfo(root).isDir());
    EXPECT_TRUE(QDir(root).isEmpty());

    // A thumbnail without its file goes too; nothing at all is no failure.
    ASSERT_TRUE(writeFile(thumbnail, "png"));
    // The file is already gone here, so its absence must not end the deletion before the thumbnail
    // is reached.
    EXPECT_TRUE(storage->deleteAttachmentFile(1));
    EXPECT_FALSE(QFileInfo::exists(thumbnail));
    EXPECT_TRUE(QFileInfo(root).isDir());
    EXPECT_TRUE(storage->deleteAttachmentFile(1));
}

TEST(AttachmentFileStorageTest, DeletionOfAnOpenUploadReleasesItsFile)
{
    StoreWorld world;
    const qint64 id = world.createAttachment(4);
    ASSERT_EQ(world.storage()->appendAttachmentChunk(id, 0, "ab", 4),
              AppendAttachmentChunkError::Ok);
    EXPECT_TRUE(world.storage()->deleteAttachmentFile(id));
    EXPECT_FALSE(QFileInfo::exists(world.storage()->attachmentFilePath(id)));
    // An entry left in the pool would keep the removed file open, and a later use of the id could
    // reach that instead of a new file.
    EXPECT_FALSE(storageImpl(world)->filePool()->contains(id));
}

TEST(AttachmentFileStorageTest, EngineDeletionsRemoveTheirFilesFromTheStoresStart)
{
    struct Case
    {
        const char *name;
        std::function<void(Engine *)> deletion;
        EngineEventType type;
        // The seeded attachments whose files must go; the files of the others have to survive the
        // same deletion.
        QList<qint64> removed;
        bool logsEachFile;
    };
    const Case cases[] = {
        {"attachment",
         [](Engine *engine) { engine->attachmentEngine()->deleteAttachment(kReport); },
         EngineEventType::AttachmentDeleted,
         {kReport},
         false},
        {"room",
         [](Engine *engine) { engine->roomEngine()->deleteRoom(kPair); },
         EngineEventType::RoomDeleted,
         {kPairFile},
         false},
        {"chat history",
         [](Engine *engine) {
             // The range runs from 0 to the largest value, so it covers all messages of the room
             // with a time of 0 or later.
             engine->roomEngine()->clearChatHistory(
                 kGeneral, TimeRange(0, std::numeric_limits<qint64>::max()));
         },
         EngineEventType::ChatHistoryCleared,
         {kReport, kDraft},
         false},
        {"user",
         [](Engine *engine) { engine->userEngine()->deleteUser(kAlice); },
         EngineEventType::UserDeleted,
         {kReport, kDraft, kPairFile},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Files from an earlier run; the store has done nothing yet.
        StoreWorld world;
        const QList<qint64> all = {kReport, kDraft, kPairFile};
        for (const qint64 id : all) {
            ASSERT_TRUE(writeFile(world.storage()->attachmentFilePath(id), "data"));
        }
        engine_test::EventRecorder recorder(world.engine());
        LogCapture log;
        c.deletion(world.engine());
        // Without the expected event the deletion did not happen as meant, and the file checks
        // below would say nothing about the store.
        ASSERT_TRUE(recorder.types().contains(c.type));
        for (const qint64 id : all) {
            SCOPED_TRACE(id);
            // Works in both directions: for the room only kPairFile may be missing, and kReport
            // and kDraft must still exist.
            EXPECT_EQ(QFileInfo::exists(world.storage()->attachmentFilePath(id)),
                      !c.removed.contains(id));
        }
        // Deleting the user logs one line per removed file, three here; the other deletions must
        // log none.
        EXPECT_EQ(log.count(QStringLiteral("Attachment file deleted for attachmentId:")),
                  c.logsEachFile ? c.removed.size() : 0);
    }
}

TEST(AttachmentFileStorageTest, ImportRefusesWhatIsNoUploadedFile)
{
    StoreWorld world;
    const qint64 id = world.createAttachment(4);
    // Has four bytes and still exists on disk after close(), so what must get it refused is that
    // it is no longer open.
    auto closed = QSharedPointer<QTemporaryFile>::create();
    ASSERT_TRUE(closed->open());
    closed->write("abcd");
    closed->close();
    // The reverse case: open, but without any content.
    auto empty = QSharedPointer<QTemporaryFile>::create();
    ASSERT_TRUE(empty->open());
    EXPECT_FALSE(world.storage()->importAttachmentFile(id, nullptr));
    EXPECT_FALSE(world.storage()->importAttachmentFile(id, closed));
    EXPECT_FALSE(world.storage()->importAttachmentFile(id, empty));
    EXPECT_FALSE(QFileInfo::exists(world.storage()->attachmentFilePath(id)));
}

TEST(AttachmentFileStorageTest, ImportByRenamePutsTheFileInPlaceWithoutVerification)
{
    StoreWorld world;
    const QByteArray content(1000, 'r');
    const qint64 id = world.createAttachment(content.size(), sha1(content));
    // Lies in the world's own temporary directory, next to the attachments directory, so a rename
    // can move it there.
    auto file = QSharedPointer<QTemporaryFile>::create(world.directoryPath()
                                                       + QStringLiteral("/upload-XXXXXX"));
    ASSERT_TRUE(file->open());
    // Nothing is flushed here, so the bytes may still sit in QFile's write buffer when the import
    // begins. The content check below fails if they are not written out.
    ASSERT_EQ(file->write(content), content.size());
    engine_test::EventRecorder recorder(world.engine());

    ASSERT_TRUE(world.storage()->importAttachmentFile(id, file));
    EXPECT_EQ(readFile(world.storage()->attachmentFilePath(id)), content);
    // A QTemporaryFile removes its file when destroyed. The imported file has to outlive that, so
    // it is read once more afterwards.
    file.reset();
    EXPECT_EQ(readFile(world.storage()->attachmentFilePath(id)), content);
    // Unlike an import by copy, the rename changes no state and raises no event, although the
    // content is complete and matches the announced checksum.
    EXPECT_TRUE(recorder.isEmpty());
    EXPECT_EQ(world.state(id), AttachmentState::UploadFromClientToServerInProgress);
}

TEST(AttachmentFileStorageTest, ImportByCopyGoesThroughTheUploadAndItsVerification)
{
    StoreWorld world;
    // Another file system, so that the rename cannot take the file over.
    const QString otherFileSystem = QStringLiteral("/dev/shm");
    // Without this directory there is no second file system to force the copy, so the test is
    // skipped instead of failing.
    if (!QFileInfo(otherFileSystem).isDir()) {
        GTEST_SKIP() << "no second file system here";
    }
    QByteArray content;
    // The pattern repeats every 251 bytes, which does not line up with block sizes that are powers
    // of two. A block misplaced by 4096 bytes would be off by 80 in the pattern and so change the
    // content.
    for (int i = 0; i < 1200000; ++i) {
        content.append(char(i % 251));
    }
    const qint64 id = world.createAttachment(content.size(), sha1(content));
    auto file = QSharedPointer<QTemporaryFile>::create(otherFileSystem
                                                       + QStringLiteral("/upload-XXXXXX"));
    ASSERT_TRUE(file->open());
    ASSERT_EQ(file->write(content), content.size());

    ASSERT_TRUE(world.storage()->importAttachmentFile(id, file));
    EXPECT_EQ(readFile(world.storage()->attachmentFilePath(id)), content);
    // The copy completes the upload the way a last chunk does, so the checksum run is already
    // under way when the import returns.
    EXPECT_EQ(world.state(id), AttachmentState::ChecksumVerificationOnServerSideInProgress);
    ASSERT_TRUE(world.waitForVerifications());
    EXPECT_EQ(world.state(id), AttachmentState::ReadyForDownloadFromServerToClient);

    // The name is kept because the object is gone after the reset. A copy leaves the temporary
    // file where it was, so it must still disappear with its owner.
    const QString temporaryPath = file->fileName();
    file.reset();
    EXPECT_FALSE(QFileInfo::exists(temporaryPath));
}
