/*
 * Stores and compares pages; the checksum tells apart two pages with the same end ids but
 * different entries.
 */
#include "EntityPage.h"

EntityPage::EntityPage(qint64 firstEntityId, qint64 lastEntityId, const QByteArray &checksum)
    : m_firstEntityId(firstEntityId)
    , m_lastEntityId(lastEntityId)
    , m_checksum(checksum)
{ }

bool EntityPage::operator==(const EntityPage &other) const
{
    return m_firstEntityId == other.m_firstEntityId && m_lastEntityId == other.m_lastEntityId
        && m_checksum == other.m_checksum;
}
