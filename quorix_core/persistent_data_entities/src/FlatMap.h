#pragma once

#include <QList>
#include <QMap>
#include <algorithm>
#include <utility>

// An ordered map kept as one list of (key, value) pairs in ascending key
// order. A map that is built once from records and then only iterated costs
// one allocation this way, not one node per entry.
template<typename K, typename V>
class FlatMap
{
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename QList<value_type>::const_iterator;

    FlatMap() = default;
    explicit FlatMap(const QMap<K, V> &map)
    {
        m_pairs.reserve(map.size());
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            m_pairs.append({it.key(), it.value()});
        }
    }

    // The map of pairs in any order, where of equal keys the later pair wins,
    // as it would in a map the pairs were inserted into one after another.
    static FlatMap fromPairs(QList<value_type> pairs)
    {
        const auto byKey
            = [](const value_type &a, const value_type &b) { return a.first < b.first; };
        // Pairs written by a map come strictly ascending: nothing to do.
        const bool ascending = std::adjacent_find(pairs.cbegin(), pairs.cend(),
                                                  [](const value_type &a, const value_type &b) {
                                                      return !(a.first < b.first);
                                                  })
            == pairs.cend();
        if (!ascending) {
            std::stable_sort(pairs.begin(), pairs.end(), byKey);
            qsizetype kept = 0;
            for (qsizetype i = 0; i < pairs.size(); ++i) {
                if (kept > 0 && !(pairs[kept - 1].first < pairs[i].first)) {
                    pairs[kept - 1] = std::move(pairs[i]);
                } else {
                    pairs[kept++] = std::move(pairs[i]);
                }
            }
            pairs.resize(kept);
        }
        FlatMap map;
        map.m_pairs = std::move(pairs);
        return map;
    }

    qsizetype size() const { return m_pairs.size(); }
    bool isEmpty() const { return m_pairs.isEmpty(); }
    const_iterator begin() const { return m_pairs.cbegin(); }
    const_iterator end() const { return m_pairs.cend(); }
    const_iterator cbegin() const { return m_pairs.cbegin(); }
    const_iterator cend() const { return m_pairs.cend(); }

    bool operator==(const FlatMap &other) const { return m_pairs == other.m_pairs; }
    bool operator!=(const FlatMap &other) const { return m_pairs != other.m_pairs; }

private:
    QList<value_type> m_pairs;
};
