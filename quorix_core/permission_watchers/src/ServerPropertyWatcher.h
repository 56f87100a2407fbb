#pragma once

#include "ServerPropertyType.h"

#include <QObject>

class Engine;
class EngineEvent;

// Tells its owner that one kind of server setting changed, so that whoever
// applies that setting reads it again.
class ServerPropertyWatcher : public QObject
{
    Q_OBJECT
public:
    ServerPropertyWatcher(const ServerPropertyType &serverPropertyType, Engine *engine,
                          QObject *parent);

signals:
    void serverPropertyChanged();

public slots:
    // The engine announces a setting only when its stored value changed, so
    // no values are compared here.
    void onEngineEvent(const EngineEvent &engineEvent);

private:
    const ServerPropertyType m_serverPropertyType;
};
