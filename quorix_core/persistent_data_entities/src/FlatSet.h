#pragma once

#include <QList>
#include <algorithm>

// A sorted list without duplicates. Sets of ids are mostly filled in
// ascending order, so an insertion past the end is a plain append; any other
// insertion or removal is a bisection plus one move of the tail.
template<typename T>
class FlatSet
{
public:
    using const_iterator = typename QList<T>::const_iterator;

    FlatSet() = default;
    explicit FlatSet(const QList<T> &values)
        : m_values(values)
    {
        // Stored sets come back sorted; checking first saves the sort.
        if (!std::is_sorted(m_values.cbegin(), m_values.cend())) {
            std::sort(m_values.begin(), m_values.end());
        }
        m_values.erase(std::unique(m_values.begin(), m_values.end()), m_values.end());
    }

    void insert(const T &value)
    {
        if (m_values.isEmpty() || m_values.constLast() < value) {
            m_values.append(value);
            return;
        }
        const auto it = std::lower_bound(m_values.cbegin(), m_values.cend(), value);
        if (it != m_values.cend() && *it == value) {
            return;
        }
        m_values.insert(it - m_values.cbegin(), value);
    }

    void remove(const T &value)
    {
        const auto it = std::lower_bound(m_values.cbegin(), m_values.cend(), value);
        if (it != m_values.cend() && *it == value) {
            m_values.removeAt(it - m_values.cbegin());
        }
    }

    bool contains(const T &value) const
    {
        return std::binary_search(m_values.cbegin(), m_values.cend(), value);
    }

    const QList<T> &values() const { return m_values; }
    qsizetype size() const { return m_values.size(); }
    qsizetype count() const { return m_values.size(); }
    bool isEmpty() const { return m_values.isEmpty(); }
    const T &at(qsizetype i) const { return m_values.at(i); }
    void reserve(qsizetype size) { m_values.reserve(size); }
    void squeeze() { m_values.squeeze(); }

    const_iterator begin() const { return m_values.cbegin(); }
    const_iterator end() const { return m_values.cend(); }
    const_iterator cbegin() const { return m_values.cbegin(); }
    const_iterator cend() const { return m_values.cend(); }

    // Two empty sets are equal without QList's comparison, which hands
    // memcmp the null data of a list that never held anything.
    bool operator==(const FlatSet &other) const
    {
        return m_values.size() == other.m_values.size()
            && (m_values.isEmpty() || m_values == other.m_values);
    }
    bool operator!=(const FlatSet &other) const { return !(*this == other); }

private:
    QList<T> m_values;
};
