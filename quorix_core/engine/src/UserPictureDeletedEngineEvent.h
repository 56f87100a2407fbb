#pragma once

#include "EngineEvent.h"

// A user's picture was removed.
class UserPictureDeletedEngineEvent : public EngineEvent
{
public:
    explicit UserPictureDeletedEngineEvent(qint64 userId);

    QString toString() const override;

    const qint64 m_userId;
};
