/*
 * Uploads attachments to a real store and checks what happens between the last chunk and the end
 * of the checksum run. The append that completes the announced size moves the attachment to
 * ChecksumVerificationOnServerSideInProgress before it returns, while the result comes later
 * through the event loop. The tests therefore call waitForVerifications before they look at the
 * final state. An EventRecorder on the engine keeps the order of state changes, and its check
 * callback lets a test remove the file, change the state or delete the attachment while the result
 * is still outstanding.
 */
#include "AttachmentStoreWorld.h"
#include "AttachmentUpdatedEngineEvent.h"
#include "LogCapture.h"
#include "file_hash_calculator/FileHashCalculatorError.h"

#include <QMetaObject>

using namespace attachment_store_test;

namespace {

// The states the attachment passed through, as its update events tell.
QList<AttachmentState> statesOf(const engine_test::EventRecorder &recorder, qint64 attachmentId)
{
    QList<AttachmentState> states;
    for (const engine_test::RecordedEvent &recorded : recorder.events()) {
        // The recorder holds events of other types too, and the event may be read as an attachment
        // update only after this check.
        if (recorded.type != EngineEventType::AttachmentUpdated) {
            continue;
        }
        const auto &event = recorded.as<AttachmentUpdatedEngineEvent>();
        if (event.m_attachment.attachmentId() == attachmentId) {
            states.append(event.m_attachment.attachmentState());
        }
    }
    return states;
}

} // namespace

TEST(AttachmentChecksumVerificationTest, LastChunkStartsVerificationAgainstTheClientsChecksum)
{
    // The text has 19 bytes, so the content is 19000 bytes long and goes up as two chunks of 9500.
    const QByteArray content = QByteArray("attachment content ").repeated(1000);
    struct Case
    {
        const char *name;
        QByteArray content;
        QByteArray announcedChecksum;
        AttachmentState finalState;
    };
    const Case cases[] = {
        {"matching", content, sha1(content), AttachmentState::ReadyForDownloadFromServerToClient},
        {"different", content, sha1("other content"),
         AttachmentState::ChecksumVerificationOnServerSideMismatch},
        {"empty file", QByteArray(), sha1(QByteArray()),
         AttachmentState::ReadyForDownloadFromServerToClient},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StoreWorld world;
        const qint64 id = world.createAttachment(c.content.size(), c.announcedChecksum);
        // Attached after createAttachment, so the update made there to set the checksum and upload
        // state is not among the recorded states.
        engine_test::EventRecorder recorder(world.engine());
        LogCapture log;

        const qsizetype half = c.content.size() / 2;
        // For the empty file half is 0, so this chunk is left out. The append below then sends no
        // bytes at offset 0 of an announced size of 0, and that alone has to start the
        // verification.
        if (half > 0) {
            ASSERT_EQ(world.storage()->appendAttachmentChunk(id, 0, c.content.left(half),
                                                             c.content.size()),
                      AppendAttachmentChunkError::Ok);
            // A chunk that does not complete the file raises no update event for the attachment.
            EXPECT_TRUE(statesOf(recorder, id).isEmpty());
        }
        ASSERT_EQ(
            world.storage()->appendAttachmentChunk(id, half, c.content.mid(half), c.content.size()),
            AppendAttachmentChunkError::Ok);
        // Read before the event loop runs again, so the append itself must have set this state.
        EXPECT_EQ(world.state(id), AttachmentState::ChecksumVerificationOnServerSideInProgress);

        ASSERT_TRUE(world.waitForVerifications());
        EXPECT_EQ(statesOf(recorder, id),
                  (QList<AttachmentState> {
                      AttachmentState::ChecksumVerificationOnServerSideInProgress, c.finalState}));
        // Holds for the mismatch case as well: a wrong checksum changes the state but leaves the
        // uploaded bytes in place.
        EXPECT_EQ(readFile(world.storage()->attachmentFilePath(id)), c.content);
        const bool mismatch
            = c.finalState == AttachmentState::ChecksumVerificationOnServerSideMismatch;
        // Compared with the flag instead of just expected, so the matching and empty cases also
        // prove that no mismatch is logged.
        EXPECT_EQ(
            log.contains(QStringLiteral("ChecksumVerificationOnServerSideMismatch:report.bin:")
                         + world.storage()->attachmentFilePath(id)),
            mismatch);
    }
}

TEST(AttachmentChecksumVerificationTest, AHashingErrorEndsInTheFailedState)
{
    StoreWorld world;
    // The announced size equals the length of "abcd", so the single append below completes the
    // upload.
    const qint64 id = world.createAttachment(4, sha1("abcd"));
    const QString path = world.storage()->attachmentFilePath(id);
    // The file goes away as soon as the upload is complete, before it can be
    // hashed.
    engine_test::EventRecorder recorder(world.engine());
    recorder.setCheck([&](const EngineEvent &event) {
        // The type is tested first because static_cast does not check it; the short circuit keeps
        // other events away from the cast.
        if (event.type() == EngineEventType::AttachmentUpdated
            && static_cast<const AttachmentUpdatedEngineEvent &>(event)
                    .m_attachment.attachmentState()
                == AttachmentState::ChecksumVerificationOnServerSideInProgress) {
            QFile::remove(path);
        }
    });
    LogCapture log;
    ASSERT_EQ(world.storage()->appendAttachmentChunk(id, 0, "abcd", 4),
              AppendAttachmentChunkError::Ok);
    ASSERT_TRUE(world.waitForVerifications());
    EXPECT_EQ(world.state(id), AttachmentState::ChecksumVerificationOnServerSideFailed);
    // The expected text comes from the error class itself, so the test does not depend on its
    // spelling.
    EXPECT_TRUE(
        log.contains(FileHashCalculatorError(FileHashCalculatorError::NoSuchFileError).name()));
}

TEST(AttachmentChecksumVerificationTest, AResultArrivingAfterTheStateMovedOnChangesNothing)
{
    struct Case
    {
        const char *name;
        QByteArray announcedChecksum;
        bool removeFile;
    };
    // One case for each way a checksum run can end, since none of the three results may overwrite
    // the newer state.
    const Case cases[] = {
        {"match", sha1("abcd"), false},
        {"mismatch", sha1("other"), false},
        {"hashing error", sha1("abcd"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StoreWorld world;
        const qint64 id = world.createAttachment(4, c.announcedChecksum);
        const QString path = world.storage()->attachmentFilePath(id);
        // Receiver of the queued call. It is declared after the world and so destroyed before it,
        // which drops a call still pending before its captured references go stale.
        QObject context;
        engine_test::EventRecorder recorder(world.engine());
        recorder.setCheck([&](const EngineEvent &event) {
            // The callback also sees the update to UploadFromClientToServerFailed that it causes
            // itself. Without this filter that event would queue yet another state change.
            if (event.type() != EngineEventType::AttachmentUpdated
                || static_cast<const AttachmentUpdatedEngineEvent &>(event)
                        .m_attachment.attachmentState()
                    != AttachmentState::ChecksumVerificationOnServerSideInProgress) {
                return;
            }
            if (c.removeFile) {
                QFile::remove(path);
            }
            // Queued now, so it runs before the result can come back.
            QMetaObject::invokeMethod(
                &context,
                [&] {
                    world.attachments()->setAttachmentState(
                        id, AttachmentState::UploadFromClientToServerFailed);
                },
                Qt::QueuedConnection);
        });
        ASSERT_EQ(world.storage()->appendAttachmentChunk(id, 0, "abcd", 4),
                  AppendAttachmentChunkError::Ok);
        ASSERT_TRUE(world.waitForVerifications());
        EXPECT_EQ(world.state(id), AttachmentState::UploadFromClientToServerFailed);
        // Exactly two entries: a late result that was applied and then overwritten would show up
        // here as a third.
        EXPECT_EQ(
            statesOf(recorder, id),
            (QList<AttachmentState> {AttachmentState::ChecksumVerificationOnServerSideInProgress,
                                     AttachmentState::UploadFromClientToServerFailed}));
    }
}

TEST(AttachmentChecksumVerificationTest, AnAttachmentDeletedDuringHashingIsLeftAlone)
{
    StoreWorld world;
    const qint64 id = world.createAttachment(4, sha1("abcd"));
    QObject context;
    engine_test::EventRecorder recorder(world.engine());
    recorder.setCheck([&](const EngineEvent &event) {
        // The recorder starts after createAttachment, so the first update seen is the start of the
        // verification, and the deletion is queued at that point.
        if (event.type() == EngineEventType::AttachmentUpdated) {
            QMetaObject::invokeMethod(
                &context, [&] { world.attachments()->deleteAttachment(id); }, Qt::QueuedConnection);
        }
    });
    LogCapture log;
    ASSERT_EQ(world.storage()->appendAttachmentChunk(id, 0, "abcd", 4),
              AppendAttachmentChunkError::Ok);
    ASSERT_TRUE(world.waitForVerifications());
    EXPECT_TRUE(world.attachments()->findAttachmentByAttachmentId(id).isNull());
    // Deleting through the engine has to take the file along even while its checksum run is not
    // finished.
    EXPECT_FALSE(QFileInfo::exists(world.storage()->attachmentFilePath(id)));
    EXPECT_TRUE(log.contains(QStringLiteral("Attachment not found by attachmentId=")));
}
