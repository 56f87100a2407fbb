#pragma once

#include "ServerProperty.h"
#include "ServerPropertyDao.h"
#include "ServerPropertyType.h"

#include <QHash>
#include <QString>

namespace storage_cache_impl {

// One answer per property type, null answers included, until the next
// property write.
class ServerPropertyCache : public ServerPropertyDao
{
public:
    explicit ServerPropertyCache(ServerPropertyDao *wrapped);

    void insertServerProperty(const ServerProperty &serverProperty) override;
    void updateServerProperty(const ServerProperty &serverProperty) override;
    ServerProperty findServerPropertyByServerPropertyType(const ServerPropertyType &type) override;

    void clear();
    QString toString() const;

private:
    ServerPropertyDao *m_wrapped;
    QHash<ServerPropertyType, ServerProperty> m_hash;
};

} // namespace storage_cache_impl
