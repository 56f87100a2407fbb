#pragma once

#include "EngineEvent.h"

// A user's picture was set, the first one included.
class UserPictureChangedEngineEvent : public EngineEvent
{
public:
    explicit UserPictureChangedEngineEvent(qint64 userId);

    QString toString() const override;

    const qint64 m_userId;
};
