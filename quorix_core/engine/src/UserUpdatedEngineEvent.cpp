/*
 * Copies both forms of the user, the new one first.
 */
#include "UserUpdatedEngineEvent.h"

UserUpdatedEngineEvent::UserUpdatedEngineEvent(const User &user, const User &oldUser)
    : EngineEvent(EngineEventType::UserUpdated)
    , m_user(user)
    , m_oldUser(oldUser)
{ }
