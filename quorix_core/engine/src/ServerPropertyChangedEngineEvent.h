#pragma once

#include "EngineEvent.h"
#include "ServerProperty.h"

// A server setting changed. The texts of both forms hide the setting's secrets.
class ServerPropertyChangedEngineEvent : public EngineEvent
{
public:
    ServerPropertyChangedEngineEvent(const ServerProperty &serverProperty,
                                     const ServerProperty &oldServerProperty);

    QString toString() const override;

    const ServerProperty m_serverProperty;
    const ServerProperty m_oldServerProperty;
};
