#pragma once

#include <QString>

#include "EngineEventType.h"

// One change announced by the engine. Events live on the stack of the
// operation that announces them and are gone when it returns: a listener
// that needs the data later copies the fields it needs.
class EngineEvent
{
public:
    virtual ~EngineEvent();

    // The kind's name followed by "[]"; kinds with fields worth logging
    // show them.
    virtual QString toString() const;

    EngineEventType type() const { return m_type; }

protected:
    explicit EngineEvent(EngineEventType type);
    // Only whole events are copied, never their base part alone.
    EngineEvent(const EngineEvent &) = default;
    EngineEvent &operator=(const EngineEvent &) = delete;

private:
    EngineEventType m_type;
};
