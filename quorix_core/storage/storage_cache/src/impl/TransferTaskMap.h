#pragma once

#include <QList>
#include <QMap>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace storage_cache_impl {

// A whole transfer task table in memory, keyed by attachment id, loaded on
// first use. The upload and the download task caches share it; they
// forward each write themselves and report it here once it has returned.
template<typename Task>
class TransferTaskMap
{
public:
    using Loader = std::function<QList<Task>()>;

    explicit TransferTaskMap(Loader loadAll)
        : m_loadAll(std::move(loadAll))
    { }

    void load()
    {
        if (m_tasks) {
            return;
        }
        // Installed only once the table was read: a failed read must not
        // leave an empty map that answers for the table.
        const QList<Task> tasks = m_loadAll();
        auto loaded = std::make_unique<QMap<qint64, Task>>();
        for (const Task &task : tasks) {
            loaded->insert(task.attachmentId(), task);
        }
        m_tasks = std::move(loaded);
    }

    // The map may have been dropped while the write ran; the next use
    // reloads it then.
    void onInserted(const Task &task)
    {
        if (m_tasks) {
            m_tasks->insert(task.attachmentId(), task);
        }
    }

    void onUpdated(const Task &task)
    {
        // An update of a task the table does not have changes no row.
        if (m_tasks && m_tasks->contains(task.attachmentId())) {
            m_tasks->insert(task.attachmentId(), task);
        }
    }

    void onDeleted(qint64 attachmentId)
    {
        if (m_tasks) {
            m_tasks->remove(attachmentId);
        }
    }

    Task find(qint64 attachmentId)
    {
        load();
        return m_tasks->value(attachmentId);
    }

    // Ascending attachment id.
    QList<Task> selectAll()
    {
        load();
        return m_tasks->values();
    }

    void clear() { m_tasks.reset(); }
    // 0 while nothing is loaded.
    int size() const { return m_tasks ? int(m_tasks->size()) : 0; }

private:
    Loader m_loadAll;
    std::unique_ptr<QMap<qint64, Task>> m_tasks;
};

} // namespace storage_cache_impl
