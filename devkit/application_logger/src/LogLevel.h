#pragma once

#include <QString>

// Severity of a log record; a lower number is more severe.
class LogLevel
{
public:
    enum Value { Fatal = 0, Critical = 1, Warning = 2, Info = 3, Debug = 4 };

    constexpr explicit LogLevel(int value = Fatal)
        : m_value(value)
    { }

    constexpr int value() const { return m_value; }
    QString name() const;
    // FATAL, CRITICAL, ... as shown in a log line; the number for a value
    // outside the table.
    QByteArray upperCaseName() const;

    constexpr bool operator==(const LogLevel &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const LogLevel &other) const { return m_value != other.m_value; }

private:
    int m_value;
};
