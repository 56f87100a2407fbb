#pragma once

#include <QByteArray>

// One page of an entity map: the ids of its first and last entry and the
// SHA-1 checksum of its entries.
class EntityPage
{
public:
    EntityPage(qint64 firstEntityId, qint64 lastEntityId, const QByteArray &checksum);

    qint64 firstEntityId() const { return m_firstEntityId; }
    qint64 lastEntityId() const { return m_lastEntityId; }
    const QByteArray &checksum() const { return m_checksum; }

    bool operator==(const EntityPage &other) const;
    bool operator!=(const EntityPage &other) const { return !(*this == other); }

private:
    qint64 m_firstEntityId;
    qint64 m_lastEntityId;
    QByteArray m_checksum;
};
