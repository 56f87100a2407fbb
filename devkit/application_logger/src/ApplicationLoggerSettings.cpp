/*
 * Builds settings values and compares them. The eight-argument constructor forces the two log file
 * limits into their range, defaultSettings goes through it as well, and operator== tells a caller
 * whether new settings would change anything.
 */
#include "ApplicationLoggerSettings.h"

#include <QtGlobal>

ApplicationLoggerSettings::ApplicationLoggerSettings() = default;

// Out-of-range limits are clamped, not refused: a size of 0 becomes 1048576 and a count of 5000
// becomes 1024.
ApplicationLoggerSettings::ApplicationLoggerSettings(bool consoleOutputEnabled,
                                                     bool fileOutputEnabled, LogLevel logLevel,
                                                     qint64 maxLogFileSize, int maxLogFilesCount,
                                                     bool filterEnabled, const QString &filter,
                                                     const QString &logsDir)
    : m_isNull(false)
    , m_consoleOutputEnabled(consoleOutputEnabled)
    , m_fileOutputEnabled(fileOutputEnabled)
    , m_logLevel(logLevel)
    , m_maxLogFileSize(qBound(kMinLogFileSize, maxLogFileSize, kMaxLogFileSize))
    , m_maxLogFilesCount(qBound(kMinLogFilesCount, maxLogFilesCount, kMaxLogFilesCount))
    , m_filterEnabled(filterEnabled)
    , m_filter(filter)
    , m_logsDir(logsDir)
{ }

ApplicationLoggerSettings ApplicationLoggerSettings::defaultSettings()
{
    return ApplicationLoggerSettings(true, true, LogLevel(LogLevel::Debug), kMinLogFileSize, 10,
                                     false, QString(), QString());
}

// The limits are compared as stored, so objects built with counts of 2000 and 3000 can be equal,
// both holding 1024.
bool ApplicationLoggerSettings::operator==(const ApplicationLoggerSettings &other) const
{
    return m_consoleOutputEnabled == other.m_consoleOutputEnabled
        && m_fileOutputEnabled == other.m_fileOutputEnabled && m_logLevel == other.m_logLevel
        && m_maxLogFileSize == other.m_maxLogFileSize
        && m_maxLogFilesCount == other.m_maxLogFilesCount
        && m_filterEnabled == other.m_filterEnabled && m_filter == other.m_filter
        && m_logsDir == other.m_logsDir;
}
