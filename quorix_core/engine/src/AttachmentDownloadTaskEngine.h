#pragma once

#include "AttachmentDownloadTask.h"

#include <QList>
#include <QObject>

// Downloads of attachment files into local files, at most one per
// attachment; finished ones stay recorded while their file is intact.
class AttachmentDownloadTaskEngine : public QObject
{
    Q_OBJECT
public:
    explicit AttachmentDownloadTaskEngine(QObject *parent = nullptr);
    ~AttachmentDownloadTaskEngine() override;

    virtual void createAttachmentDownloadTask(const AttachmentDownloadTask &task) = 0;
    virtual void updateAttachmentDownloadTask(const AttachmentDownloadTask &task) = 0;
    virtual void deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) = 0;
    // Ids without a task are passed over.
    virtual void deleteAttachmentDownloadTasksByAttachmentIds(const QList<qint64> &attachmentIds)
        = 0;
    // A null task when the attachment has none.
    virtual AttachmentDownloadTask findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId)
        = 0;
    virtual QList<AttachmentDownloadTask> selectAllAttachmentDownloadTasks() = 0;
    // Drops the completed downloads whose file is gone, has another size than
    // its attachment, or whose attachment is gone.
    virtual void deleteCompletedAttachmentDownloadTasks() = 0;
};
