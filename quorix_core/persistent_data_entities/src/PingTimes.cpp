/*
 * Renders the multimap with one entry per stored list, so a user id may repeat.
 */
#include "PingTimes.h"

#include "prime/ToStringBuilder.h"

QString PingTimes::toString() const
{
    ToStringBuilder b(QStringLiteral("PingTimes"));
    for (auto it = cbegin(); it != cend(); ++it) {
        b.add(QString::number(it.key()), QVector<qint16>(it.value()));
    }
    return b.toString();
}
