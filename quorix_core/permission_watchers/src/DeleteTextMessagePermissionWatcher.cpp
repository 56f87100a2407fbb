/*
 * Decides on deleting a text message by handing the question to the update rule, so both give the
 * same verdict with the same denial reason. A change to that rule therefore changes who may delete
 * as well.
 */
#include "DeleteTextMessagePermissionWatcher.h"

#include "UpdateTextMessagePermissionWatcher.h"

DeleteTextMessagePermissionWatcher::DeleteTextMessagePermissionWatcher(qint64 textMessageId,
                                                                       qint64 userId,
                                                                       Engine *engine,
                                                                       QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_textMessageId(textMessageId)
{
    // Runs once m_textMessageId is set, because the decision reads it.
    update();
}

Permission DeleteTextMessagePermissionWatcher::decide(qint64 textMessageId, qint64 userId,
                                                      Engine *engine)
{
    return UpdateTextMessagePermissionWatcher::decide(textMessageId, userId, engine);
}

DeleteTextMessagePermissionWatcher *DeleteTextMessagePermissionWatcher::clone(QObject *parent) const
{
    return new DeleteTextMessagePermissionWatcher(m_textMessageId, userId(), engine(), parent);
}

Permission DeleteTextMessagePermissionWatcher::determinePermission() const
{
    return decide(m_textMessageId, userId(), engine());
}
