/*
 * Ties an attachment id to a file path and a download state, as a value without setters: a new
 * state means assigning a newly built task.
 */
#pragma once

#include <QString>

#include "AttachmentDownloadTaskState.h"

// A pending transfer of an attachment's file.
class AttachmentDownloadTask
{
public:
    AttachmentDownloadTask() = default;
    AttachmentDownloadTask(qint64 attachmentId, const QString &filePathName,
                           AttachmentDownloadTaskState state);

    bool isNull() const { return m_isNull; }
    qint64 attachmentId() const { return m_attachmentId; }
    const QString &filePathName() const { return m_filePathName; }
    AttachmentDownloadTaskState state() const { return m_state; }

    bool operator==(const AttachmentDownloadTask &other) const;
    bool operator!=(const AttachmentDownloadTask &other) const { return !(*this == other); }

    QString toString() const;

private:
    bool m_isNull = true;
    qint64 m_attachmentId = 0;
    QString m_filePathName;
    // A null task also reads as Active, so test isNull() before relying on the state.
    AttachmentDownloadTaskState m_state = AttachmentDownloadTaskState::Active;
};
