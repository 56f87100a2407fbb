/*
 * Builds the event from a copy of the stored item and prints that item for the log.
 */
#include "LocalDataItemCreatedEngineEvent.h"

#include "prime/ToStringBuilder.h"

LocalDataItemCreatedEngineEvent::LocalDataItemCreatedEngineEvent(const LocalDataItem &localDataItem)
    : EngineEvent(EngineEventType::LocalDataItemCreated)
    , m_localDataItem(localDataItem)
{ }

QString LocalDataItemCreatedEngineEvent::toString() const
{
    ToStringBuilder b(QStringLiteral("LocalDataItemCreatedEngineEvent"));
    // The item formats itself; this event adds just its label.
    b.add(QStringLiteral("m_localDataItem.toString()"), m_localDataItem.toString());
    return b.toString();
}
