/*
 * Stores the kind and supplies the default text, such as "RoomUpdatedEngineEvent[]" for
 * RoomUpdated.
 */
#include "EngineEvent.h"

EngineEvent::EngineEvent(EngineEventType type)
    : m_type(type)
{ }

EngineEvent::~EngineEvent() = default;

QString EngineEvent::toString() const
{
    return m_type.name() + QStringLiteral("[]");
}
