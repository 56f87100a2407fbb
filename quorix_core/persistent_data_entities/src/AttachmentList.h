#pragma once

#include <QList>

#include "Attachment.h"

// Attachments in the order in which the list was filled.
class AttachmentList : public QList<Attachment>
{
public:
    AttachmentList() = default;
    AttachmentList(const QList<Attachment> &other)
        : QList<Attachment>(other)
    { }

    QList<qint64> attachmentIds() const;
};
