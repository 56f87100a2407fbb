/*
 * Turns a numeric level into its display name through one table, falling back to the number as
 * text when the value has no row.
 */
#include "LogLevel.h"

#include <QDebug>

namespace {

struct LevelName
{
    const char *name;
    const char *upperCaseName;
};

// The enumerator's value is the row index, so the order matters: Critical is 1 and finds the
// second row.
constexpr LevelName kLevelNames[] = {
    {"Fatal", "FATAL"}, {"Critical", "CRITICAL"}, {"Warning", "WARNING"},
    {"Info", "INFO"},   {"Debug", "DEBUG"},
};

bool inTable(int value)
{
    return value >= 0 && value < int(std::size(kLevelNames));
}

} // namespace

QString LogLevel::name() const
{
    if (inTable(m_value))
        return QString::fromLatin1(kLevelNames[m_value].name);
    QMessageLogger().critical() << "Unexpected m_value:" << m_value;
    return QString::number(m_value);
}

QByteArray LogLevel::upperCaseName() const
{
    // Wraps the literal without copying, which holds because literals last for the whole run.
    if (inTable(m_value))
        return QByteArray::fromRawData(kLevelNames[m_value].upperCaseName,
                                       qstrlen(kLevelNames[m_value].upperCaseName));
    return name().toUpper().toUtf8();
}
