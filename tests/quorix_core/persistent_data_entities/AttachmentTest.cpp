/*
 * Checks the value types around attachments: the attachment itself, its properties, the list and
 * the upload and download tasks. Two helpers build samples with mostly fixed fields, so a test can
 * vary one thing at a time. The tests cover default construction, comparison, the debug text and,
 * for the properties, reading bytes back, including bytes that are damaged or hold unexpected
 * entries.
 */
#include <gtest/gtest.h>

#include "Attachment.h"
#include "AttachmentDownloadTask.h"
#include "AttachmentList.h"
#include "AttachmentProperties.h"
#include "AttachmentUploadTask.h"
#include "LogCapture.h"
#include "serialization/ArgMap.h"

namespace {

AttachmentProperties withThumbnail(bool hasThumbnail)
{
    AttachmentProperties p;
    p.setHasThumbnail(hasThumbnail);
    return p;
}

// State, size, checksum, thumbnail flag and both times are the same in each sample, so two of them
// differ only by what the caller passes.
Attachment attachment(qint64 id, qint64 messageId, qint64 roomId,
                      const QString &name = QStringLiteral("a.png"))
{
    return Attachment(id, messageId, roomId, AttachmentState::ReadyForDownloadFromServerToClient,
                      name, 2048, QByteArray::fromHex("00ff10"), withThumbnail(true), 100, 200);
}

} // namespace

TEST(AttachmentTest, NullAttachment)
{
    const Attachment a;
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(a.attachmentId(), 0);
    // A default attachment is null although its state is a real one, so the state alone cannot
    // tell the two apart.
    EXPECT_EQ(a.attachmentState(), AttachmentState::UploadFromClientToServerInProgress);
    EXPECT_TRUE(a.fileName().isEmpty());
    EXPECT_TRUE(a.fileChecksum().isEmpty());
    EXPECT_FALSE(a.properties().hasThumbnail());
    EXPECT_EQ(a.toString(), QStringLiteral("Attachment[Null]"));
}

TEST(AttachmentTest, HasSameIdsAndEquality)
{
    const Attachment a = attachment(1, 2, 3);
    // Shares only the three ids with a. The other fields all differ, which shows that hasSameIds()
    // ignores them while operator== does not.
    const Attachment b(1, 2, 3, AttachmentState::Initial, QStringLiteral("other"), 1,
                       QByteArray("x"), AttachmentProperties(), 5, 6);
    EXPECT_TRUE(a.hasSameIds(b));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(Attachment().hasSameIds(Attachment()));
    // Explicit zero ids count as the same as those of a null attachment, even though the state
    // passed here is not the default one.
    EXPECT_TRUE(Attachment().hasSameIds(Attachment(0, 0, 0, AttachmentState::Initial, QString(), 0,
                                                   QByteArray(), AttachmentProperties(), 0, 0)));
    EXPECT_FALSE(a.hasSameIds(attachment(9, 2, 3)));
    EXPECT_FALSE(a.hasSameIds(attachment(1, 9, 3)));
    EXPECT_FALSE(a.hasSameIds(attachment(1, 2, 9)));

    Attachment touched = a;
    touched.setLastModifiedUtcMillis(999);
    EXPECT_EQ(touched.lastModifiedUtcMillis(), 999);
    EXPECT_TRUE(touched != a);
    // Works only if properties() on a non-const attachment hands out the stored object; a returned
    // copy would take the change and be lost.
    touched.properties().setHasThumbnail(false);
    EXPECT_FALSE(touched.properties().hasThumbnail());
}

TEST(AttachmentTest, DebugText)
{
    EXPECT_EQ(
        attachment(1, 2, 3).toString(),
        QStringLiteral("Attachment[m_attachmentId=1, m_textMessageId=2, m_roomId=3, "
                       "m_attachmentState.name()=ReadyForDownloadFromServerToClient, "
                       "m_fileName=a.png, m_fileSize=2048, QString(m_fileChecksum.toHex())=00ff10, "
                       "m_properties=AttachmentProperties[m_hasThumbnail=true], "
                       "m_createdUtcMillis=100, m_lastModifiedUtcMillis=200]"));
}

TEST(AttachmentPropertiesTest, ByteForm)
{
    // The two forms differ only in the last byte. Fixed bytes make a changed layout show up here
    // even when writer and reader still agree with each other.
    EXPECT_EQ(withThumbnail(true).toByteArray().toHex(),
              QByteArray("040100180200000001"
                         "01"));
    EXPECT_EQ(withThumbnail(false).toByteArray().toHex(),
              QByteArray("040100180200000001"
                         "00"));
    // One blob holds key 1 with an 8-bit integer instead of a flag, the other only a key the
    // properties do not use. Both are readable maps, so reading succeeds and the flag is false.
    ArgMap otherType;
    otherType.setValue(1, qint8(1));
    ArgMap unknownKey;
    unknownKey.setValue(2, true);

    struct Case
    {
        const char *name;
        QByteArray blob;
        bool ok;
        bool hasThumbnail;
    };
    const Case cases[] = {
        {"flag set", withThumbnail(true).toByteArray(), true, true},
        {"flag clear", withThumbnail(false).toByteArray(), true, false},
        {"empty map", QByteArray(), true, false},
        {"garbled", QByteArray::fromHex("0401"), false, false},
        {"key 1 of another type", otherType.toByteArray(), true, false},
        {"unknown key only", unknownKey.toByteArray(), true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Starts as true so that a successful read without a usable flag is seen to reset it to
        // false, while the garbled blob leaves it true.
        AttachmentProperties out = withThumbnail(true);
        EXPECT_EQ(AttachmentProperties::fromByteArray(c.blob, &out), c.ok);
        // A failed read leaves out as it was.
        EXPECT_EQ(out.hasThumbnail(), c.ok ? c.hasThumbnail : true);
        // Without an out argument a failure is not reported, so the garbled blob yields the
        // default, false.
        EXPECT_EQ(AttachmentProperties::fromByteArray(c.blob).hasThumbnail(), c.hasThumbnail);
        EXPECT_TRUE(log.messages().isEmpty());
    }
    EXPECT_EQ(withThumbnail(false).toString(),
              QStringLiteral("AttachmentProperties[m_hasThumbnail=false]"));
}

TEST(AttachmentListTest, AttachmentIdsInListOrder)
{
    EXPECT_TRUE(AttachmentList().attachmentIds().isEmpty());
    AttachmentList list;
    // The repeated 5 must survive: the result is neither sorted nor reduced to distinct ids.
    list << attachment(5, 1, 1) << attachment(2, 1, 1) << attachment(5, 1, 1);
    EXPECT_EQ(list.attachmentIds(), QList<qint64>({5, 2, 5}));
}

TEST(AttachmentTaskTest, NullTasksAndDebugTexts)
{
    const AttachmentUploadTask upload;
    const AttachmentDownloadTask download;
    EXPECT_TRUE(upload.isNull());
    EXPECT_TRUE(download.isNull());
    EXPECT_EQ(upload.state(), AttachmentUploadTaskState::Active);
    EXPECT_EQ(download.state(), AttachmentDownloadTaskState::Active);
    EXPECT_EQ(upload.toString(), QStringLiteral("AttachmentUploadTask[Null]"));
    EXPECT_EQ(download.toString(), QStringLiteral("AttachmentDownloadTask[Null]"));

    const AttachmentUploadTask u(7, QStringLiteral("/tmp/f.bin"),
                                 AttachmentUploadTaskState::Paused);
    EXPECT_FALSE(u.isNull());
    EXPECT_EQ(u.attachmentId(), 7);
    EXPECT_EQ(u.toString(),
              QStringLiteral("AttachmentUploadTask[m_attachmentId=7, "
                             "m_filePathName=/tmp/f.bin, m_state.name()=Paused]"));
    const AttachmentDownloadTask d(8, QStringLiteral("x"), AttachmentDownloadTaskState::Completed);
    EXPECT_EQ(d.state(), AttachmentDownloadTaskState::Completed);
    EXPECT_EQ(d.toString(),
              QStringLiteral("AttachmentDownloadTask[m_attachmentId=8, "
                             "m_filePathName=x, m_state.name()=Completed]"));
    EXPECT_TRUE(
        d
        == AttachmentDownloadTask(8, QStringLiteral("x"), AttachmentDownloadTaskState::Completed));
    EXPECT_TRUE(
        d != AttachmentDownloadTask(8, QStringLiteral("x"), AttachmentDownloadTaskState::Paused));
}
