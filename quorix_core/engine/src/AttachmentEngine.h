#pragma once

#include "Attachment.h"
#include "AttachmentList.h"
#include "AttachmentState.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "EntityPageList.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

// Attachment records and their states. The files behind them belong to the
// attachment file store, which learns of every change from the events.
class AttachmentEngine : public QObject
{
    Q_OBJECT
public:
    explicit AttachmentEngine(QObject *parent = nullptr);
    ~AttachmentEngine() override;

    virtual void createAttachment(const Attachment &attachment) = 0;
    // A fresh id in the state Initial, in the room of its message; null when
    // the message does not exist.
    virtual Attachment createNewAttachment(qint64 textMessageId, const QString &fileName,
                                           qint64 fileSize)
        = 0;
    // An attachment given another message or room is deleted and created
    // anew there.
    virtual void updateAttachment(const Attachment &attachment) = 0;
    virtual void setAttachmentState(qint64 attachmentId, const AttachmentState &state) = 0;
    virtual void createOrUpdateAttachments(const AttachmentList &attachments) = 0;
    // Its transfer tasks go with it, without events of their own.
    virtual void deleteAttachment(qint64 attachmentId) = 0;
    virtual void deleteAttachmentsByRoomIdAndAttachmentIdRange(qint64 roomId,
                                                               const EntityIdRange &range)
        = 0;
    virtual Attachment findAttachmentByAttachmentId(qint64 attachmentId) = 0;
    virtual AttachmentList selectAttachmentsByTextMessageId(qint64 textMessageId) = 0;
    virtual AttachmentList selectAttachmentsByAttachmentIds(const QList<qint64> &attachmentIds) = 0;
    virtual EntityPageList attachmentPageList(qint64 roomId, int pageSize) = 0;
    virtual QByteArray attachmentSummaryChecksum(qint64 roomId, int pageSize) = 0;
    virtual EntityIdToLastModifiedMap
    attachmentIdToLastModifiedMapInRange(qint64 roomId, const EntityIdRange &range)
        = 0;
    virtual EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId) = 0;
    virtual qint64 attachmentCount() = 0;
};
