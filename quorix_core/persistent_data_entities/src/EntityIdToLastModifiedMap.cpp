/*
 * Cuts the ordered map into checksummed pages and picks out the entries of an id range. Both rely
 * on QMap's ascending key order, which makes a page's first and last ids its smallest and largest.
 */
#include "EntityIdToLastModifiedMap.h"

#include <QCryptographicHash>

#include "serialization/ByteArrayReader.h"

EntityPageList EntityIdToLastModifiedMap::toEntityPageList(int pageSize) const
{
    // Zero or a negative size counts as 1; otherwise the inner loop would never advance.
    const qsizetype entriesPerPage = pageSize < 1 ? 1 : pageSize;
    EntityPageList pages;
    if (isEmpty()) {
        return pages;
    }
    // Division rounded up: 10 entries at 4 per page give (10 + 3) / 4 = 3 pages.
    pages.reserve((size() + entriesPerPage - 1) / entriesPerPage);
    // One pass over the entries; each page's bytes are gathered and hashed
    // once, so the cost is linear in the entries whatever the page size.
    QByteArray pageBytes;
    // 16 bytes per entry, 8 for the id and 8 for the time; qMin keeps a huge page size from
    // reserving more than the map needs.
    pageBytes.reserve(qMin<qsizetype>(entriesPerPage, size()) * 16);
    auto it = constBegin();
    const auto end = constEnd();
    while (it != end) {
        pageBytes.clear();
        const qint64 firstId = it.key();
        qint64 lastId = firstId;
        // Ids 1, 2, 5, 8, 9 at 2 per page give the pages 1..2, 5..8 and 9..9; ids in the gaps
        // belong to no page.
        for (qsizetype n = 0; n < entriesPerPage && it != end; ++n, ++it) {
            lastId = it.key();
            appendRawBytes(pageBytes, it.key());
            appendRawBytes(pageBytes, it.value());
        }
        pages.append(EntityPage(firstId, lastId,
                                QCryptographicHash::hash(pageBytes, QCryptographicHash::Sha1)));
    }
    return pages;
}

EntityIdToLastModifiedMap EntityIdToLastModifiedMap::subMapInRange(const EntityIdRange &range) const
{
    EntityIdToLastModifiedMap result;
    if (range.firstEntityId() > range.lastEntityId()) {
        return result;
    }
    // Starts at the first id not below the range, so earlier entries are not visited.
    for (auto it = lowerBound(range.firstEntityId()); it != constEnd(); ++it) {
        if (it.key() > range.lastEntityId()) {
            break;
        }
        result.insert(result.constEnd(), it.key(), it.value());
    }
    return result;
}

QString EntityIdToLastModifiedMap::toString() const
{
    QString text = QStringLiteral("EntityIdToLastModifiedMap[");
    bool first = true;
    for (auto it = constBegin(); it != constEnd(); ++it) {
        if (!first) {
            text += QLatin1String(", ");
        }
        first = false;
        text += QString::number(it.key()) + QLatin1Char(':') + QString::number(it.value());
    }
    text += QLatin1Char(']');
    return text;
}
