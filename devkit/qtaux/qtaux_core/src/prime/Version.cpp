/*
 * Converts version numbers from and to dotted text. Parsing is all or nothing: one bad part logs
 * the text and gives a null version.
 */
#include "Version.h"

#include <QDebug>
#include <QStringList>

Version::Version()
    : m_isNull(true)
    , m_major(0)
    , m_minor(0)
    , m_patch(0)
    , m_build(0)
{ }

Version::Version(int major, int minor, int patch, int build)
    : m_isNull(false)
    , m_major(major)
    , m_minor(minor)
    , m_patch(patch)
    , m_build(build)
{ }

Version Version::fromString(const QString &text)
{
    // Empty parts are kept so that they fail the number conversion below: "1..2" and an empty text
    // are both refused.
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() < 1 || parts.size() > 4) {
        qCritical() << "Invalid version format:" << text;
        return Version();
    }
    int numbers[4] = {0, 0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        numbers[i] = parts.at(i).toInt(&ok, 10);
        if (!ok) {
            qCritical() << "Invalid version format:" << text;
            return Version();
        }
    }
    return Version(numbers[0], numbers[1], numbers[2], numbers[3]);
}

QString Version::toString() const
{
    return toStringWithoutBuild() + QLatin1Char('.') + QString::number(m_build);
}

QString Version::toStringWithoutBuild() const
{
    return QString::number(m_major) + QLatin1Char('.') + QString::number(m_minor) + QLatin1Char('.')
        + QString::number(m_patch);
}
