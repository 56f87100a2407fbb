#pragma once

#include "Attachment.h"
#include "AttachmentList.h"
#include "impl/RecentlyUsedHash.h"

#include <QList>
#include <QString>

class AttachmentDao;

namespace storage_cache_impl {

// Recently used attachments by id, and for recently listed messages the ids
// of their attachments, both bounded, least recently used out first.
class AttachmentHash
{
public:
    static constexpr int AttachmentCapacity = 1024;
    static constexpr int TextMessageCapacity = 10240;

    explicit AttachmentHash(AttachmentDao *wrapped);

    Attachment find(qint64 attachmentId);
    // Ascending id, each once, missing ids left out.
    AttachmentList select(const QList<qint64> &attachmentIds);
    // The table's order on the first listing of a message, ascending id
    // while its id list is held.
    AttachmentList byTextMessage(qint64 textMessageId);

    void onAttachmentInserted(const Attachment &attachment);
    void onAttachmentUpdated(const Attachment &attachment, const Attachment &oldAttachment);
    void onAttachmentDeleted(const Attachment &attachment);

    void clear();
    QString toString() const;

    int attachmentCount() const { return m_hash.size(); }
    int textMessageCount() const { return m_textMessageIdToAttachmentIdsMap.size(); }

private:
    // The ids of one message's attachments; a default value stands for a
    // message whose list is not held.
    struct AttachmentIds
    {
        QList<qint64> ids;
        bool isValid = false;
        bool isNull() const { return !isValid; }
    };

    void forget(const Attachment &attachment);

    AttachmentDao *m_wrapped;
    RecentlyUsedHash<Attachment> m_hash;
    RecentlyUsedHash<AttachmentIds> m_textMessageIdToAttachmentIdsMap;
};

} // namespace storage_cache_impl
