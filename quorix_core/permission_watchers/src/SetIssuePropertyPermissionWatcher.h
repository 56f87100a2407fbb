#pragma once

#include "PermissionWatcher.h"

// May the user change an issue's assignees, type, status or priority: whoever
// may change the message, its author and its assignees, and members with the
// right to change issues that are not theirs.
class SetIssuePropertyPermissionWatcher : public PermissionWatcher
{
public:
    SetIssuePropertyPermissionWatcher(qint64 textMessageId, qint64 userId, Engine *engine,
                                      QObject *parent);

    static Permission decide(qint64 textMessageId, qint64 userId, Engine *engine);

    SetIssuePropertyPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_textMessageId;
};
