/*
 * Builds the event from a copy of the deleted item and prints it for the log.
 */
#include "LocalDataItemDeletedEngineEvent.h"

#include "prime/ToStringBuilder.h"

LocalDataItemDeletedEngineEvent::LocalDataItemDeletedEngineEvent(const LocalDataItem &localDataItem)
    : EngineEvent(EngineEventType::LocalDataItemDeleted)
    , m_localDataItem(localDataItem)
{ }

QString LocalDataItemDeletedEngineEvent::toString() const
{
    ToStringBuilder b(QStringLiteral("LocalDataItemDeletedEngineEvent"));
    // Reads the event's own copy, so no lookup of the deleted item is needed.
    b.add(QStringLiteral("m_localDataItem.toString()"), m_localDataItem.toString());
    return b.toString();
}
