/*
 * Brings the room ids into one fixed form, so that lists with the same ids in another order make
 * equal objects.
 */
#include "IntercomPeers.h"

#include <algorithm>

#include "prime/ToStringBuilder.h"

IntercomPeers::IntercomPeers(const QList<qint64> &roomIds)
    : m_roomIds(roomIds)
{
    std::sort(m_roomIds.begin(), m_roomIds.end());
    // std::unique drops only neighbouring repeats, so the sort must come first.
    m_roomIds.erase(std::unique(m_roomIds.begin(), m_roomIds.end()), m_roomIds.end());
}

QString IntercomPeers::toString() const
{
    ToStringBuilder b(QStringLiteral("IntercomPeers"));
    b.add(QStringLiteral("m_roomIds"), QVector<qint64>(m_roomIds));
    return b.toString();
}
