#pragma once

#include "PermissionWatcher.h"

// May the user delete the message: whoever may change it may delete it.
class DeleteTextMessagePermissionWatcher : public PermissionWatcher
{
public:
    DeleteTextMessagePermissionWatcher(qint64 textMessageId, qint64 userId, Engine *engine,
                                       QObject *parent);

    static Permission decide(qint64 textMessageId, qint64 userId, Engine *engine);

    DeleteTextMessagePermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_textMessageId;
};
