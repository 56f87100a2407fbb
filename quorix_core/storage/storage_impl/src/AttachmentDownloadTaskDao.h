#pragma once

#include <QList>
#include <QtGlobal>

class AttachmentDownloadTask;

// The ATTACHMENT_DOWNLOAD_TASK table: at most one pending download per attachment.
class AttachmentDownloadTaskDao
{
public:
    virtual ~AttachmentDownloadTaskDao() = default;

    virtual void insertAttachmentDownloadTask(const AttachmentDownloadTask &task) = 0;
    virtual void updateAttachmentDownloadTask(const AttachmentDownloadTask &task) = 0;
    virtual void deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) = 0;
    virtual AttachmentDownloadTask findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId)
        = 0;
    virtual QList<AttachmentDownloadTask> selectAllAttachmentDownloadTasks() = 0;
};
