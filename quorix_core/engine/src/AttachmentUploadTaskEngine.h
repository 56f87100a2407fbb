#pragma once

#include "AttachmentUploadTask.h"

#include <QList>
#include <QObject>

// Pending uploads of attachment files, at most one per attachment.
class AttachmentUploadTaskEngine : public QObject
{
    Q_OBJECT
public:
    explicit AttachmentUploadTaskEngine(QObject *parent = nullptr);
    ~AttachmentUploadTaskEngine() override;

    virtual void createAttachmentUploadTask(const AttachmentUploadTask &task) = 0;
    virtual void updateAttachmentUploadTask(const AttachmentUploadTask &task) = 0;
    virtual void deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId) = 0;
    // Ids without a task are passed over.
    virtual void deleteAttachmentUploadTasksByAttachmentIds(const QList<qint64> &attachmentIds) = 0;
    // A null task when the attachment has none.
    virtual AttachmentUploadTask findAttachmentUploadTaskByAttachmentId(qint64 attachmentId) = 0;
    virtual QList<AttachmentUploadTask> selectAllAttachmentUploadTasks() = 0;
};
