#pragma once

#include "AttachmentEngine.h"

class EngineEvent;
class Storage;

namespace engine_impl {

class EngineImpl;

class AttachmentEngineImpl : public AttachmentEngine
{
    Q_OBJECT
public:
    AttachmentEngineImpl(Storage *storage, EngineImpl *engine);

    void createAttachment(const Attachment &attachment) override;
    Attachment createNewAttachment(qint64 textMessageId, const QString &fileName,
                                   qint64 fileSize) override;
    void updateAttachment(const Attachment &attachment) override;
    void setAttachmentState(qint64 attachmentId, const AttachmentState &state) override;
    void createOrUpdateAttachments(const AttachmentList &attachments) override;
    void deleteAttachment(qint64 attachmentId) override;
    void deleteAttachmentsByRoomIdAndAttachmentIdRange(qint64 roomId,
                                                       const EntityIdRange &range) override;
    Attachment findAttachmentByAttachmentId(qint64 attachmentId) override;
    AttachmentList selectAttachmentsByTextMessageId(qint64 textMessageId) override;
    AttachmentList selectAttachmentsByAttachmentIds(const QList<qint64> &attachmentIds) override;
    EntityPageList attachmentPageList(qint64 roomId, int pageSize) override;
    QByteArray attachmentSummaryChecksum(qint64 roomId, int pageSize) override;
    EntityIdToLastModifiedMap
    attachmentIdToLastModifiedMapInRange(qint64 roomId, const EntityIdRange &range) override;
    EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId) override;
    qint64 attachmentCount() override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    // Whether the attachment may be stored under its message and room; logs
    // the refusal.
    bool isPlacementValid(const Attachment &attachment);

    Storage *m_storage;
    EngineImpl *m_engine;
};

} // namespace engine_impl
