/*
 * Stores the new user's id under the UserCreated type.
 */
#include "UserCreatedEngineEvent.h"

UserCreatedEngineEvent::UserCreatedEngineEvent(qint64 userId)
    : EngineEvent(EngineEventType::UserCreated)
    , m_userId(userId)
{ }
