#include "AttachmentEngineImpl.h"

#include "AttachmentCreatedEngineEvent.h"
#include "AttachmentDao.h"
#include "AttachmentDeletedEngineEvent.h"
#include "AttachmentDownloadTaskDao.h"
#include "AttachmentUpdatedEngineEvent.h"
#include "AttachmentUploadTaskDao.h"
#include "EngineImpl.h"
#include "Storage.h"
#include "TextMessage.h"
#include "TextMessageDao.h"

#include <QDateTime>
#include <QDebug>

namespace engine_impl {

AttachmentEngineImpl::AttachmentEngineImpl(Storage *storage, EngineImpl *engine)
    : AttachmentEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
{ }

bool AttachmentEngineImpl::isPlacementValid(const Attachment &attachment)
{
    const TextMessage textMessage
        = m_storage->textMessageDao()->findTextMessageByTextMessageId(attachment.textMessageId());
    if (textMessage.isNull()) {
        QMessageLogger().critical()
            << "TextMessage not found by textMessageId=" << attachment.textMessageId();
        return false;
    }
    // Deleting a room removes its attachments by room id and then its
    // messages; an attachment filed under another room than its message's
    // would survive that sweep and leave the message undeletable.
    if (attachment.roomId() != textMessage.roomId()) {
        QMessageLogger().critical()
            << "Attachment roomId=" << attachment.roomId()
            << "differs from roomId=" << textMessage.roomId()
            << "of TextMessage textMessageId=" << textMessage.textMessageId();
        return false;
    }
    return true;
}

void AttachmentEngineImpl::createAttachment(const Attachment &attachment)
{
    AttachmentDao *dao = m_storage->attachmentDao();
    if (!dao->findAttachmentByAttachmentId(attachment.attachmentId()).isNull()) {
        QMessageLogger().critical()
            << "Attachment already exists with attachmentId=" << attachment.attachmentId();
        return;
    }
    if (!isPlacementValid(attachment)) {
        return;
    }
    dao->insertAttachment(attachment);
    emit engineEvent(AttachmentCreatedEngineEvent(attachment));
}

Attachment AttachmentEngineImpl::createNewAttachment(qint64 textMessageId, const QString &fileName,
                                                     qint64 fileSize)
{
    const TextMessage textMessage
        = m_storage->textMessageDao()->findTextMessageByTextMessageId(textMessageId);
    if (textMessage.isNull()) {
        QMessageLogger().critical() << "TextMessage not found by textMessageId=" << textMessageId;
        return Attachment();
    }
    AttachmentDao *dao = m_storage->attachmentDao();
    const qint64 nowUtcMillis = QDateTime::currentMSecsSinceEpoch();
    const Attachment attachment(dao->nextAttachmentId(), textMessageId, textMessage.roomId(),
                                AttachmentState::Initial, fileName, fileSize, QByteArray(),
                                AttachmentProperties(), nowUtcMillis, nowUtcMillis);
    dao->insertAttachment(attachment);
    emit engineEvent(AttachmentCreatedEngineEvent(attachment));
    return attachment;
}

void AttachmentEngineImpl::updateAttachment(const Attachment &attachment)
{
    const Attachment oldAttachment
        = m_storage->attachmentDao()->findAttachmentByAttachmentId(attachment.attachmentId());
    if (oldAttachment.isNull()) {
        QMessageLogger().critical()
            << "Attachment not found by attachmentId=" << attachment.attachmentId();
        return;
    }
    if (attachment.hasSameIds(oldAttachment)) {
        m_storage->attachmentDao()->updateAttachment(attachment);
        emit engineEvent(AttachmentUpdatedEngineEvent(attachment, oldAttachment));
        return;
    }
    // A move is a deletion and a creation; the new place is checked before
    // the old record (and through the file store its file) goes away.
    if (!isPlacementValid(attachment)) {
        return;
    }
    deleteAttachment(attachment.attachmentId());
    createAttachment(attachment);
}

void AttachmentEngineImpl::setAttachmentState(qint64 attachmentId, const AttachmentState &state)
{
    const Attachment current = findAttachmentByAttachmentId(attachmentId);
    if (current.isNull()) {
        QMessageLogger().critical() << "Attachment not found by attachmentId=" << attachmentId;
        return;
    }
    if (current.attachmentState() == state) {
        QMessageLogger().debug() << "Nothing to do";
        return;
    }
    const Attachment changed(current.attachmentId(), current.textMessageId(), current.roomId(),
                             state, current.fileName(), current.fileSize(), current.fileChecksum(),
                             current.properties(), current.createdUtcMillis(),
                             QDateTime::currentMSecsSinceEpoch());
    updateAttachment(changed);
}

void AttachmentEngineImpl::createOrUpdateAttachments(const AttachmentList &attachments)
{
    for (const Attachment &attachment : attachments) {
        if (findAttachmentByAttachmentId(attachment.attachmentId()).isNull()) {
            createAttachment(attachment);
        } else {
            updateAttachment(attachment);
        }
    }
}

void AttachmentEngineImpl::deleteAttachment(qint64 attachmentId)
{
    const Attachment attachment
        = m_storage->attachmentDao()->findAttachmentByAttachmentId(attachmentId);
    if (attachment.isNull()) {
        QMessageLogger().critical() << "Attachment not found by attachmentId=" << attachmentId;
        return;
    }
    // Straight to the tables: the tasks die with their attachment, and the
    // attachment's own event says all a listener needs.
    m_storage->attachmentUploadTaskDao()->deleteAttachmentUploadTaskByAttachmentId(attachmentId);
    m_storage->attachmentDownloadTaskDao()->deleteAttachmentDownloadTaskByAttachmentId(
        attachmentId);
    m_storage->attachmentDao()->deleteAttachmentByAttachmentId(attachmentId);
    emit engineEvent(AttachmentDeletedEngineEvent(attachmentId, attachment.textMessageId()));
}

void AttachmentEngineImpl::deleteAttachmentsByRoomIdAndAttachmentIdRange(qint64 roomId,
                                                                         const EntityIdRange &range)
{
    const QList<qint64> attachmentIds
        = m_storage->attachmentDao()->attachmentIdToLastModifiedMap(roomId, range).entityIds();
    for (const qint64 attachmentId : attachmentIds) {
        deleteAttachment(attachmentId);
    }
}

Attachment AttachmentEngineImpl::findAttachmentByAttachmentId(qint64 attachmentId)
{
    return m_storage->attachmentDao()->findAttachmentByAttachmentId(attachmentId);
}

AttachmentList AttachmentEngineImpl::selectAttachmentsByTextMessageId(qint64 textMessageId)
{
    return m_storage->attachmentDao()->selectAttachmentsByTextMessageId(textMessageId);
}

AttachmentList
AttachmentEngineImpl::selectAttachmentsByAttachmentIds(const QList<qint64> &attachmentIds)
{
    return m_storage->attachmentDao()->selectAttachmentsByAttachmentIds(attachmentIds);
}

EntityPageList AttachmentEngineImpl::attachmentPageList(qint64 roomId, int pageSize)
{
    return m_storage->attachmentDao()->attachmentIdToLastModifiedMap(roomId).toEntityPageList(
        pageSize);
}

QByteArray AttachmentEngineImpl::attachmentSummaryChecksum(qint64 roomId, int pageSize)
{
    return m_storage->attachmentDao()->attachmentSummaryChecksum(roomId, pageSize);
}

EntityIdToLastModifiedMap
AttachmentEngineImpl::attachmentIdToLastModifiedMapInRange(qint64 roomId,
                                                           const EntityIdRange &range)
{
    return m_storage->attachmentDao()->attachmentIdToLastModifiedMap(roomId, range);
}

EntityIdToLastModifiedMap AttachmentEngineImpl::attachmentIdToLastModifiedMap(qint64 roomId)
{
    return m_storage->attachmentDao()->attachmentIdToLastModifiedMap(roomId);
}

qint64 AttachmentEngineImpl::attachmentCount()
{
    return m_storage->attachmentDao()->attachmentCount();
}

} // namespace engine_impl
