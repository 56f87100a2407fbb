#include "DeleteTextMessagePermissionWatcher.h"

#include "UpdateTextMessagePermissionWatcher.h"

Permission DeleteTextMessagePermissionWatcher::decide(qint64 textMessageId, qint64 userId,
                                                      Engine *engine)
{
    return UpdateTextMessagePermissionWatcher::decide(textMessageId, userId, engine);
}
