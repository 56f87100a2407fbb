#pragma once

#include "EngineEvent.h"
#include "User.h"

// A user account changed; both forms, so that listeners can tell what changed.
class UserUpdatedEngineEvent : public EngineEvent
{
public:
    UserUpdatedEngineEvent(const User &user, const User &oldUser);

    const User m_user;
    const User m_oldUser;
};
