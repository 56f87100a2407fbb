/*
 * Builds, compares and prints the download task value.
 */
#include "AttachmentDownloadTask.h"

#include "prime/ToStringBuilder.h"

// Clears the null flag without checking the id or the path.
AttachmentDownloadTask::AttachmentDownloadTask(qint64 attachmentId, const QString &filePathName,
                                               AttachmentDownloadTaskState state)
    : m_isNull(false)
    , m_attachmentId(attachmentId)
    , m_filePathName(filePathName)
    , m_state(state)
{ }

// The null flag takes part, so a default task differs from one built with id 0, an empty path and
// the Active state.
bool AttachmentDownloadTask::operator==(const AttachmentDownloadTask &other) const
{
    return m_isNull == other.m_isNull && m_attachmentId == other.m_attachmentId
        && m_filePathName == other.m_filePathName && m_state == other.m_state;
}

QString AttachmentDownloadTask::toString() const
{
    ToStringBuilder b(QStringLiteral("AttachmentDownloadTask"));
    b.add(QStringLiteral("m_isNull"), m_isNull);
    b.add(QStringLiteral("m_attachmentId"), m_attachmentId);
    b.add(QStringLiteral("m_filePathName"), m_filePathName);
    b.add(QStringLiteral("m_state.name()"), m_state.name());
    return b.toString();
}
