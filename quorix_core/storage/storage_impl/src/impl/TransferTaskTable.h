#pragma once

#include "impl/DaoImplNeeds.h"
#include "impl/SqlErrorText.h"

#include <QList>
#include <QSqlQuery>
#include <QVariant>

namespace storage_impl {

// The upload and the download task tables have the same three columns: the
// attachment id, the file path and the state. One implementation serves
// both; each table brings its own fixed SQL texts and the operation names
// that its errors carry.
template<typename Task, typename State>
class TransferTaskTable
{
public:
    struct Statements
    {
        const char *create;
        const char *insert;
        const char *update;
        const char *remove;
        const char *find;
        const char *selectAll;
    };
    struct OperationNames
    {
        const char *insert;
        const char *update;
        const char *remove;
        const char *find;
        const char *selectAll;
    };

    TransferTaskTable(DaoImplNeeds *daoImplNeeds, const Statements &sql,
                      const OperationNames &names)
        : m_daoImplNeeds(daoImplNeeds)
        , m_sql(sql)
        , m_names(names)
    {
        m_daoImplNeeds->execSqlQuery(QString::fromLatin1(m_sql.create));
    }

    void insert(const Task &task)
    {
        QSqlQuery *query = m_daoImplNeeds->preparedQuery(m_sql.insert);
        query->bindValue(0, task.attachmentId());
        query->bindValue(1, task.filePathName());
        query->bindValue(2, int(task.state().value()));
        query->exec();
        throwIfQueryFailed(*query, m_names.insert);
    }

    void update(const Task &task)
    {
        QSqlQuery *query = m_daoImplNeeds->preparedQuery(m_sql.update);
        query->bindValue(0, task.filePathName());
        query->bindValue(1, int(task.state().value()));
        query->bindValue(2, task.attachmentId());
        query->exec();
        throwIfQueryFailed(*query, m_names.update);
    }

    void remove(qint64 attachmentId)
    {
        QSqlQuery *query = m_daoImplNeeds->preparedQuery(m_sql.remove);
        query->bindValue(0, attachmentId);
        query->exec();
        throwIfQueryFailed(*query, m_names.remove);
    }

    Task find(qint64 attachmentId)
    {
        QSqlQuery *query = m_daoImplNeeds->preparedQuery(m_sql.find);
        query->bindValue(0, attachmentId);
        query->exec();
        throwIfQueryFailed(*query, m_names.find);
        Task task;
        if (query->next()) {
            task = fromRow(*query);
        }
        finishRead(*query, m_names.find);
        return task;
    }

    QList<Task> selectAll()
    {
        QSqlQuery *query = m_daoImplNeeds->preparedQuery(m_sql.selectAll);
        query->exec();
        throwIfQueryFailed(*query, m_names.selectAll);
        QList<Task> tasks;
        while (query->next()) {
            tasks.append(fromRow(*query));
        }
        finishRead(*query, m_names.selectAll);
        return tasks;
    }

private:
    static Task fromRow(const QSqlQuery &query)
    {
        return Task(query.value(0).toLongLong(), query.value(1).toString(),
                    State::fromInt(query.value(2).toInt()));
    }

    DaoImplNeeds *m_daoImplNeeds;
    Statements m_sql;
    OperationNames m_names;
};

} // namespace storage_impl
