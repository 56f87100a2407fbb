/*
 * Tests the clean-up that removes completed attachment downloads whose file is missing or cut
 * short, or whose attachment row is gone. The fixture runs an engine on seeded storage, and the
 * helpers add files, tasks and attachments to it. finishPass follows these writes before the
 * engine is stopped or restarted. Results are read both as engine events and as rows of the task
 * table. One test calls the clean-up directly, the other goes through the timer that the download
 * engine owns.
 */
#include "EngineSeed.h"
#include "EngineTestSupport.h"

#include "AttachmentDao.h"
#include "AttachmentDownloadTaskDao.h"
#include "AttachmentDownloadTaskDeletedEngineEvent.h"
#include "AttachmentDownloadTaskEngine.h"
#include "EngineImpl.h"
#include "Storage.h"
#include "StorageTestSupport.h"

#include <LogCapture.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTimer>

#include <sqlite3.h>

using namespace engine_test;
using namespace engine_test::seed;

namespace {

class AttachmentDownloadCleanUpTest : public testing::TestWithParam<StorageKind>
{
protected:
    void SetUp() override
    {
        m_fixture = std::make_unique<EngineFixture>(GetParam());
        seed::write(m_fixture->storage());
        ASSERT_TRUE(m_fixture->finishPass());
    }

    // One path per attachment id, so that a task and the file written for it agree.
    QString filePath(qint64 attachmentId) const
    {
        return QDir(m_fixture->directoryPath())
            .filePath(QStringLiteral("download-%1").arg(attachmentId));
    }

    // A failed check leaves just this helper, not the calling test.
    void writeFile(qint64 attachmentId, qint64 size) const
    {
        QFile file(filePath(attachmentId));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray(size, 'x')), size);
    }

    // Inserts or updates, since the storage may already hold a task for the attachment.
    void putTask(qint64 attachmentId, AttachmentDownloadTaskState state) const
    {
        AttachmentDownloadTaskDao *dao = m_fixture->storage()->attachmentDownloadTaskDao();
        const AttachmentDownloadTask task(attachmentId, filePath(attachmentId), state);
        if (dao->findAttachmentDownloadTaskByAttachmentId(attachmentId).isNull()) {
            dao->insertAttachmentDownloadTask(task);
        } else {
            dao->updateAttachmentDownloadTask(task);
        }
    }

    // An id without an attachment row needs this before putTask, because of the foreign key.
    void putAttachment(qint64 attachmentId) const
    {
        m_fixture->storage()->attachmentDao()->insertAttachment(
            Attachment(attachmentId, kGeneralByBob, kGeneral,
                       AttachmentState::ReadyForDownloadFromServerToClient, "a.bin", 4,
                       QByteArray(), AttachmentProperties(), 1, 2));
    }

    // A row reads as id|state, where 1 is active, 2 paused and 3 completed. Sorting by id keeps
    // the comparison independent of insertion order.
    QStringList taskRows() const
    {
        return m_fixture->rows(
            "SELECT ATTACHMENT_ID, STATE FROM ATTACHMENT_DOWNLOAD_TASK ORDER BY ATTACHMENT_ID");
    }

    std::unique_ptr<EngineFixture> m_fixture;
};

TEST_P(AttachmentDownloadCleanUpTest, KeepsACompletedDownloadExactlyWhileItsFileIsIntact)
{
    // 1000 (5 bytes) is intact, 1001 (7 bytes) was cut short, 2000's file is
    // gone; 1003 and 1004 have no file but are not finished yet.
    writeFile(kReport, 5);
    writeFile(kDraft, 3);
    putTask(kReport, AttachmentDownloadTaskState::Completed);
    putTask(kDraft, AttachmentDownloadTaskState::Completed);
    putTask(kPairFile, AttachmentDownloadTaskState::Completed);
    putAttachment(1003);
    putAttachment(1004);
    putTask(1003, AttachmentDownloadTaskState::Active);
    putTask(1004, AttachmentDownloadTaskState::Paused);
    // A completed download whose attachment row is gone: only a connection
    // without foreign keys can leave one behind.
    writeFile(5555, 4);
    ASSERT_TRUE(m_fixture->finishPass());
    m_fixture->stop();
    {
        // The row is written while the engine is stopped, and the surrounding braces close this
        // connection before the engine starts again.
        storage_test::DirectConnection db(m_fixture->databaseFilePathName());
        const QByteArray sql = QStringLiteral("INSERT INTO ATTACHMENT_DOWNLOAD_TASK VALUES (5555, "
                                              "'%1', 3)")
                                   .arg(filePath(5555))
                                   .toUtf8();
        ASSERT_EQ(sqlite3_exec(db.handle(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    m_fixture->start();
    EventRecorder recorder(m_fixture->engine());
    LogCapture log;

    m_fixture->engine()->attachmentDownloadTaskEngine()->deleteCompletedAttachmentDownloadTasks();

    QSet<qint64> deleted;
    for (const RecordedEvent &event : recorder.events()) {
        ASSERT_EQ(event.type, EngineEventType::AttachmentDownloadTaskDeleted);
        deleted.insert(event.as<AttachmentDownloadTaskDeletedEngineEvent>()
                           .m_deletedAttachmentDownloadTask.attachmentId());
    }
    // The count is checked besides the set, because a set would hide a task that was reported
    // twice.
    EXPECT_EQ(recorder.size(), 3);
    EXPECT_EQ(deleted, (QSet<qint64> {kDraft, kPairFile, 5555}));
    EXPECT_EQ(taskRows(), (QStringList {"1000|3", "1003|1", "1004|2"}));
    // Just the missing attachment is logged as critical; missing or short files are not. The file
    // of 5555 exists, so its task goes because of the missing row alone.
    EXPECT_EQ(log.messages(QtCriticalMsg),
              QStringList {"\"Attachment not found by attachmentId=5555.\""});
    EXPECT_TRUE(QFile::exists(filePath(kDraft))) << "the clean-up forgets tasks, not files";

    recorder.clear();
    m_fixture->engine()->attachmentDownloadTaskEngine()->deleteCompletedAttachmentDownloadTasks();
    EXPECT_TRUE(recorder.isEmpty()) << "a second run found more to delete";
}

TEST_P(AttachmentDownloadCleanUpTest, RunsHourlyFromItsOwnTimerAndNotAtStartUp)
{
    putTask(kDraft, AttachmentDownloadTaskState::Completed); // its file does not exist
    ASSERT_TRUE(m_fixture->finishPass());
    m_fixture->restart();
    AttachmentDownloadTaskEngine *downloads = m_fixture->engine()->attachmentDownloadTaskEngine();

    const QList<QTimer *> timers = downloads->findChildren<QTimer *>();
    // findChildren also searches nested children, so this one timer is the only one below the
    // download engine.
    ASSERT_EQ(timers.size(), 1);
    QTimer *timer = timers.first();
    EXPECT_EQ(timer->interval(), 3600000);
    EXPECT_TRUE(timer->isActive());
    EXPECT_FALSE(timer->isSingleShot());

    EventRecorder recorder(m_fixture->engine());
    // Lets work queued at start-up run first; without it the empty recorder would prove little.
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.isEmpty()) << "a clean-up ran at start-up";

    // What the hour's end does, without waiting for it.
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
    // This test completes one task itself, so the second deletion comes from the seeded data. The
    // direct call has finished the clean-up by now, so no waiting is needed.
    const QList<EngineEventType> twoDeletions(2, EngineEventType::AttachmentDownloadTaskDeleted);
    EXPECT_EQ(recorder.types(), twoDeletions);
    EXPECT_EQ(taskRows(), QStringList());
}

// Repeats the tests for each storage kind and puts the kind's name into the test name.
INSTANTIATE_TEST_SUITE_P(Storages, AttachmentDownloadCleanUpTest, testing::ValuesIn(storageKinds()),
                         storageKindName);

} // namespace
