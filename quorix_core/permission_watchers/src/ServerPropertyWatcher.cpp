#include "ServerPropertyWatcher.h"

#include "Engine.h"
#include "ServerPropertyChangedEngineEvent.h"

ServerPropertyWatcher::ServerPropertyWatcher(const ServerPropertyType &serverPropertyType,
                                             Engine *engine, QObject *parent)
    : QObject(parent)
    , m_serverPropertyType(serverPropertyType)
{
    connect(engine, &Engine::engineEvent, this, &ServerPropertyWatcher::onEngineEvent);
}

void ServerPropertyWatcher::onEngineEvent(const EngineEvent &engineEvent)
{
    if (engineEvent.type() != EngineEventType::ServerPropertyChanged)
        return;
    const auto &event = static_cast<const ServerPropertyChangedEngineEvent &>(engineEvent);
    if (event.m_serverProperty.type() == m_serverPropertyType)
        emit serverPropertyChanged();
}
