#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QtGlobal>
#include <functional>

namespace storage_cache_impl {

// A bounded hash of recently used entities by id. Every creation or touch
// of an entry takes the next value of one access-order counter per entity
// type, so the smallest order is always the least recently used entry, and
// that one goes first when the hash grows past its capacity.
template<typename Value>
class RecentlyUsedHash
{
public:
    using Loader = std::function<Value(qint64 id)>;

    RecentlyUsedHash(int capacity, Loader loader)
        : m_capacity(capacity)
        , m_loader(std::move(loader))
    { }

    // A hit is touched and returned; a miss asks the loader and keeps a
    // non-null answer. A null answer is not kept, so it is asked again.
    Value find(qint64 id)
    {
        const auto found = m_entries.find(id);
        if (found != m_entries.end()) {
            m_byAccessOrder.remove(found->accessOrder);
            found->accessOrder = nextAccessOrder();
            m_byAccessOrder.insert(m_byAccessOrder.cend(), found->accessOrder, id);
            return found->value;
        }
        // Nothing is held across the load: it may throw, and the hash is
        // only changed once it has returned.
        const Value value = m_loader(id);
        if (!value.isNull()) {
            store(id, value);
        }
        return value;
    }

    // Each found id once, in ascending id order; missing ids are left out.
    QMap<qint64, Value> select(const QList<qint64> &ids)
    {
        QMap<qint64, Value> result;
        for (const qint64 id : ids) {
            const Value value = find(id);
            if (!value.isNull()) {
                result.insert(id, value);
            }
        }
        return result;
    }

    // Keeps the value as the most recently used entry, replacing any held
    // one, and evicts the least recently used beyond the capacity.
    void store(qint64 id, const Value &value)
    {
        remove(id);
        const qint64 accessOrder = nextAccessOrder();
        m_entries.insert(id, Entry {value, accessOrder});
        m_byAccessOrder.insert(m_byAccessOrder.cend(), accessOrder, id);
        while (m_entries.size() > m_capacity) {
            const auto oldest = m_byAccessOrder.cbegin();
            m_entries.remove(oldest.value());
            m_byAccessOrder.erase(oldest);
        }
    }

    void remove(qint64 id)
    {
        const auto found = m_entries.constFind(id);
        if (found == m_entries.cend()) {
            return;
        }
        m_byAccessOrder.remove(found->accessOrder);
        m_entries.erase(found);
    }

    bool contains(qint64 id) const { return m_entries.contains(id); }

    // The counter keeps running: orders stay unique across clears.
    void clear()
    {
        m_entries.clear();
        m_byAccessOrder.clear();
    }

    int size() const { return int(m_entries.size()); }
    int capacity() const { return m_capacity; }

private:
    struct Entry
    {
        Value value;
        qint64 accessOrder;
    };

    static qint64 nextAccessOrder() { return ++s_accessOrderCounter; }

    // One counter per entity type for the whole process, shared by every
    // hash of that type; the storage cache runs on one thread only.
    static inline qint64 s_accessOrderCounter = 0;

    int m_capacity;
    Loader m_loader;
    QHash<qint64, Entry> m_entries;
    QMap<qint64, qint64> m_byAccessOrder;
};

} // namespace storage_cache_impl
