#include "impl/ServerPropertyDaoImpl.h"

#include "ServerProperty.h"
#include "impl/DaoImplNeeds.h"
#include "impl/SqlErrorText.h"

#include <QSqlQuery>
#include <QVariant>

namespace storage_impl {

ServerPropertyDaoImpl::ServerPropertyDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    m_daoImplNeeds->execSqlQuery(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS SERVER_PROPERTY (TYPE INTEGER PRIMARY KEY, DATA BLOB)"));
}

void ServerPropertyDaoImpl::insertServerProperty(const ServerProperty &serverProperty)
{
    QSqlQuery *query
        = m_daoImplNeeds->preparedQuery("INSERT INTO SERVER_PROPERTY (TYPE, DATA) VALUES (?, ?)");
    query->bindValue(0, int(serverProperty.type().value()));
    query->bindValue(1, serverProperty.data());
    query->exec();
    throwIfQueryFailed(*query, "storage_impl::ServerPropertyDaoImpl::insertServerProperty");
}

void ServerPropertyDaoImpl::updateServerProperty(const ServerProperty &serverProperty)
{
    QSqlQuery *query
        = m_daoImplNeeds->preparedQuery("UPDATE SERVER_PROPERTY SET DATA = ? WHERE TYPE = ?");
    query->bindValue(0, serverProperty.data());
    query->bindValue(1, int(serverProperty.type().value()));
    query->exec();
    throwIfQueryFailed(*query, "storage_impl::ServerPropertyDaoImpl::updateServerProperty");
}

ServerProperty
ServerPropertyDaoImpl::findServerPropertyByServerPropertyType(const ServerPropertyType &type)
{
    static const char *const where
        = "storage_impl::ServerPropertyDaoImpl::findServerPropertyByServerPropertyType";
    QSqlQuery *query
        = m_daoImplNeeds->preparedQuery("SELECT * FROM SERVER_PROPERTY WHERE TYPE = ?");
    query->bindValue(0, int(type.value()));
    query->exec();
    throwIfQueryFailed(*query, where);
    ServerProperty serverProperty;
    if (query->next()) {
        serverProperty = ServerProperty::fromTypeAndData(
            ServerPropertyType::fromInt(qint8(query->value(0).toInt())),
            query->value(1).toByteArray());
    }
    finishRead(*query, where);
    return serverProperty;
}

} // namespace storage_impl
