/*
 * Ties an attachment id to a file path and an upload state; with no setters, a task is changed by
 * assigning another one over it.
 */
#pragma once

#include <QString>

#include "AttachmentUploadTaskState.h"

// A pending transfer of an attachment's file.
class AttachmentUploadTask
{
public:
    AttachmentUploadTask() = default;
    AttachmentUploadTask(qint64 attachmentId, const QString &filePathName,
                         AttachmentUploadTaskState state);

    bool isNull() const { return m_isNull; }
    qint64 attachmentId() const { return m_attachmentId; }
    const QString &filePathName() const { return m_filePathName; }
    AttachmentUploadTaskState state() const { return m_state; }

    bool operator==(const AttachmentUploadTask &other) const;
    bool operator!=(const AttachmentUploadTask &other) const { return !(*this == other); }

    QString toString() const;

private:
    // Tells a default task from a real one; the id 0 and the Active state below do not.
    bool m_isNull = true;
    qint64 m_attachmentId = 0;
    QString m_filePathName;
    AttachmentUploadTaskState m_state = AttachmentUploadTaskState::Active;
};
