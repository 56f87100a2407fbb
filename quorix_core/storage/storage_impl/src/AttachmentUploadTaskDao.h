#pragma once

#include <QList>
#include <QtGlobal>

class AttachmentUploadTask;

// The ATTACHMENT_UPLOAD_TASK table: at most one pending upload per attachment.
class AttachmentUploadTaskDao
{
public:
    virtual ~AttachmentUploadTaskDao() = default;

    virtual void insertAttachmentUploadTask(const AttachmentUploadTask &task) = 0;
    virtual void updateAttachmentUploadTask(const AttachmentUploadTask &task) = 0;
    virtual void deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId) = 0;
    virtual AttachmentUploadTask findAttachmentUploadTaskByAttachmentId(qint64 attachmentId) = 0;
    virtual QList<AttachmentUploadTask> selectAllAttachmentUploadTasks() = 0;
};
