#pragma once

#include "EngineEvent.h"

// A user account was stored.
class UserCreatedEngineEvent : public EngineEvent
{
public:
    explicit UserCreatedEngineEvent(qint64 userId);

    const qint64 m_userId;
};
