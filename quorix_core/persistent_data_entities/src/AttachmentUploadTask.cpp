/*
 * Builds, compares and prints the upload task value.
 */
#include "AttachmentUploadTask.h"

#include "prime/ToStringBuilder.h"

// Makes the task non-null whatever id and path it is given.
AttachmentUploadTask::AttachmentUploadTask(qint64 attachmentId, const QString &filePathName,
                                           AttachmentUploadTaskState state)
    : m_isNull(false)
    , m_attachmentId(attachmentId)
    , m_filePathName(filePathName)
    , m_state(state)
{ }

// Compares the path as text, so two spellings of the same file's path make unequal tasks.
bool AttachmentUploadTask::operator==(const AttachmentUploadTask &other) const
{
    return m_isNull == other.m_isNull && m_attachmentId == other.m_attachmentId
        && m_filePathName == other.m_filePathName && m_state == other.m_state;
}

QString AttachmentUploadTask::toString() const
{
    ToStringBuilder b(QStringLiteral("AttachmentUploadTask"));
    b.add(QStringLiteral("m_isNull"), m_isNull);
    b.add(QStringLiteral("m_attachmentId"), m_attachmentId);
    b.add(QStringLiteral("m_filePathName"), m_filePathName);
    b.add(QStringLiteral("m_state.name()"), m_state.name());
    return b.toString();
}
