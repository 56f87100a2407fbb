#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

class Attachment;
class AttachmentList;
class EntityIdRange;
class EntityIdToLastModifiedMap;

// The ATTACHMENT table: one row per file attached to a message.
class AttachmentDao
{
public:
    virtual ~AttachmentDao() = default;

    virtual qint64 nextAttachmentId() = 0;
    virtual void insertAttachment(const Attachment &attachment) = 0;
    virtual void updateAttachment(const Attachment &attachment) = 0;
    virtual void deleteAttachmentByAttachmentId(qint64 attachmentId) = 0;
    virtual void deleteAttachmentsByRoomId(qint64 roomId) = 0;
    virtual Attachment findAttachmentByAttachmentId(qint64 attachmentId) = 0;
    virtual AttachmentList selectAttachmentsByTextMessageId(qint64 textMessageId) = 0;
    virtual AttachmentList selectAttachmentsByAttachmentIds(const QList<qint64> &attachmentIds) = 0;
    // The range form comes first here, unlike in TextMessageDao.
    virtual EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId,
                                                                    const EntityIdRange &range)
        = 0;
    virtual EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId) = 0;
    // The attachments of the messages the user wrote.
    virtual QList<qint64> attachmentIdsByUserId(qint64 userId) = 0;
    virtual void deleteAttachmentsByTextMessageId(qint64 textMessageId) = 0;
    virtual void deleteAttachmentsByUserId(qint64 userId) = 0;
    virtual QByteArray attachmentSummaryChecksum(qint64 roomId, int pageSize) = 0;
    virtual qint64 attachmentCount() = 0;
};
