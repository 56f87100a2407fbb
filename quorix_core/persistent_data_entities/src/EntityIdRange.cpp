/*
 * Builds, compares and prints id ranges; the ends are stored as given, so a range such as 9..3 is
 * accepted and contains no id.
 */
#include "EntityIdRange.h"

#include "prime/StringUtil.h"

EntityIdRange::EntityIdRange(qint64 firstEntityId, qint64 lastEntityId)
    : m_isNull(false)
    , m_firstEntityId(firstEntityId)
    , m_lastEntityId(lastEntityId)
{ }

bool EntityIdRange::operator==(const EntityIdRange &other) const
{
    // The null range and (0, 0) both contain 0 but are not equal, because the flag counts.
    return m_isNull == other.m_isNull && m_firstEntityId == other.m_firstEntityId
        && m_lastEntityId == other.m_lastEntityId;
}

QString EntityIdRange::toString() const
{
    QString text
        = StringUtil::shortClassNameFromFullMethodName(QStringLiteral("EntityIdRange::toString"));
    text += QLatin1Char('[');
    if (m_isNull) {
        text += QLatin1String("Null");
    } else {
        text += QString::number(m_firstEntityId) + QLatin1String("..")
            + QString::number(m_lastEntityId);
    }
    text += QLatin1Char(']');
    return text;
}
