#pragma once

#include "Attachment.h"
#include "AttachmentDao.h"
#include "Storage.h"

#include <QDebug>
#include <QList>
#include <QSet>

namespace engine_impl {

// The work the upload and the download task engines share. Kind names the
// task class, its table and its events:
//
//     struct Kind {
//         using Task = ...; using CreatedEvent = ...; using UpdatedEvent = ...;
//         using DeletedEvent = ...;
//         static constexpr const char *taskName = "...";   // for log lines
//         static void insert(Storage *, const Task &);
//         static void update(Storage *, const Task &);
//         static void remove(Storage *, qint64 attachmentId);
//         static Task find(Storage *, qint64 attachmentId);
//         static QList<Task> selectAll(Storage *);
//     };
//
// emitEvent is the calling engine's signal, so that each engine announces its
// own changes.
template<typename Kind>
class TransferTaskEngineSteps
{
public:
    using Task = typename Kind::Task;

    template<typename EmitEvent>
    static void create(Storage *storage, const Task &task, EmitEvent emitEvent)
    {
        const Attachment attachment
            = storage->attachmentDao()->findAttachmentByAttachmentId(task.attachmentId());
        if (attachment.isNull()) {
            QMessageLogger().critical()
                << "Attachment not found by attachmentId=" << task.attachmentId();
            return;
        }
        if (!Kind::find(storage, task.attachmentId()).isNull()) {
            QMessageLogger().critical()
                << (QByteArray(Kind::taskName) + " is already created for this attachment:")
                       .constData()
                << attachment.toString();
            return;
        }
        Kind::insert(storage, task);
        emitEvent(typename Kind::CreatedEvent(task, attachment));
    }

    template<typename EmitEvent>
    static void update(Storage *storage, const Task &task, EmitEvent emitEvent)
    {
        const Task oldTask = Kind::find(storage, task.attachmentId());
        if (oldTask.isNull()) {
            logTaskNotFound(task.attachmentId());
            return;
        }
        Kind::update(storage, task);
        emitEvent(typename Kind::UpdatedEvent(task, oldTask));
    }

    template<typename EmitEvent>
    static void remove(Storage *storage, qint64 attachmentId, EmitEvent emitEvent)
    {
        const Task task = Kind::find(storage, attachmentId);
        if (task.isNull()) {
            logTaskNotFound(attachmentId);
            return;
        }
        Kind::remove(storage, attachmentId);
        emitEvent(typename Kind::DeletedEvent(task));
    }

    // The ids of the stored tasks among attachmentIds, in table order.
    static QList<qint64> storedAttachmentIds(Storage *storage, const QList<qint64> &attachmentIds)
    {
        const QSet<qint64> wanted(attachmentIds.cbegin(), attachmentIds.cend());
        QList<qint64> stored;
        for (const Task &task : Kind::selectAll(storage)) {
            if (wanted.contains(task.attachmentId())) {
                stored.append(task.attachmentId());
            }
        }
        return stored;
    }

private:
    static void logTaskNotFound(qint64 attachmentId)
    {
        QMessageLogger().critical()
            << (QByteArray(Kind::taskName) + " not found by attachmentId=").constData()
            << attachmentId;
    }
};

} // namespace engine_impl
