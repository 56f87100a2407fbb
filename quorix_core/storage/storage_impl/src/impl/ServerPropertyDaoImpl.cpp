/*
 * Stores server properties as one blob per property type. The type is the primary key, so no id
 * counter is involved and a type has at most one row. Inserting and updating are separate steps:
 * the caller has to know whether the row exists.
 */
#include "impl/ServerPropertyDaoImpl.h"

#include "ServerProperty.h"
#include "impl/DaoImplNeeds.h"
#include "impl/QueryExec.h"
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

// A second insert for the same type breaks the primary key and throws.
void ServerPropertyDaoImpl::insertServerProperty(const ServerProperty &serverProperty)
{
    execWrite(
        m_daoImplNeeds->preparedQuery("INSERT INTO SERVER_PROPERTY (TYPE, DATA) VALUES (?, ?)"),
        {int(serverProperty.type().value()), serverProperty.data()},
        "storage_impl::ServerPropertyDaoImpl::insertServerProperty");
}

// Updating a type that has no row succeeds without storing anything.
void ServerPropertyDaoImpl::updateServerProperty(const ServerProperty &serverProperty)
{
    execWrite(m_daoImplNeeds->preparedQuery("UPDATE SERVER_PROPERTY SET DATA = ? WHERE TYPE = ?"),
              {serverProperty.data(), int(serverProperty.type().value())},
              "storage_impl::ServerPropertyDaoImpl::updateServerProperty");
}

// Returns a default-constructed property when the type has no row.
ServerProperty
ServerPropertyDaoImpl::findServerPropertyByServerPropertyType(const ServerPropertyType &type)
{
    static const char *const where
        = "storage_impl::ServerPropertyDaoImpl::findServerPropertyByServerPropertyType";
    QSqlQuery *query
        = m_daoImplNeeds->preparedQuery("SELECT * FROM SERVER_PROPERTY WHERE TYPE = ?");
    bindValues(query, {int(type.value())});
    query->exec();
    throwIfQueryFailed(*query, where);
    ServerProperty serverProperty;
    if (query->next()) {
        serverProperty = ServerProperty::fromTypeAndData(
            ServerPropertyType::fromInt(qint8(query->value(0).toInt())),
            query->value(1).toByteArray());
    }
    // Runs on the empty result too, so that a failed step is not taken for a missing property.
    finishRead(*query, where);
    return serverProperty;
}

} // namespace storage_impl
