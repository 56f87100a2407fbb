/*
 * Declares the SERVER_PROPERTY table's implementation of ServerPropertyDao, whose rows are found
 * by property type alone.
 */
#pragma once

#include "ServerPropertyDao.h"

namespace storage_impl {

class DaoImplNeeds;

class ServerPropertyDaoImpl : public ServerPropertyDao
{
public:
    explicit ServerPropertyDaoImpl(DaoImplNeeds *daoImplNeeds);

    void insertServerProperty(const ServerProperty &serverProperty) override;
    void updateServerProperty(const ServerProperty &serverProperty) override;
    ServerProperty findServerPropertyByServerPropertyType(const ServerPropertyType &type) override;

private:
    // Not owned; it must outlive this object.
    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
