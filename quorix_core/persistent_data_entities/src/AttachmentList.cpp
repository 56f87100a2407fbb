/*
 * Collects the attachment ids in list order, keeping duplicates; an empty list gives an empty
 * result.
 */
#include "AttachmentList.h"

QList<qint64> AttachmentList::attachmentIds() const
{
    QList<qint64> ids;
    ids.reserve(size());
    for (const Attachment &attachment : *this) {
        ids.append(attachment.attachmentId());
    }
    return ids;
}
