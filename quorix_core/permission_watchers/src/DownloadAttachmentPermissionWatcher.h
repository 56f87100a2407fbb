#pragma once

#include "PermissionWatcher.h"

#include <QList>

// May the user fetch the attachments: each must exist and lie in a room the
// user belongs to. Membership is enough; administrators are no exception.
class DownloadAttachmentPermissionWatcher : public PermissionWatcher
{
public:
    DownloadAttachmentPermissionWatcher(const QList<qint64> &attachmentIds, qint64 userId,
                                        Engine *engine, QObject *parent);
    DownloadAttachmentPermissionWatcher(qint64 attachmentId, qint64 userId, Engine *engine,
                                        QObject *parent);

    // The first attachment, in list order, that fails gives the answer.
    static Permission decide(const QList<qint64> &attachmentIds, qint64 userId, Engine *engine);

    DownloadAttachmentPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    QList<qint64> m_attachmentIds;
};
