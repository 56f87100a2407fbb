/*
 * Carries the logger's configuration as a plain value with public fields. An object made without
 * arguments is the null value and keeps the initialisers below, while the other constructor clears
 * the null flag and clamps both limits.
 */
#pragma once

#include "LogLevel.h"

#include <QString>

class ApplicationLoggerSettings
{
public:
    static constexpr qint64 kMinLogFileSize = 1048576;
    static constexpr qint64 kMaxLogFileSize = 1073741824;
    static constexpr int kMinLogFilesCount = 1;
    static constexpr int kMaxLogFilesCount = 1024;

    // The null value.
    ApplicationLoggerSettings();
    ApplicationLoggerSettings(bool consoleOutputEnabled, bool fileOutputEnabled, LogLevel logLevel,
                              qint64 maxLogFileSize, int maxLogFilesCount, bool filterEnabled,
                              const QString &filter, const QString &logsDir);

    static ApplicationLoggerSettings defaultSettings();

    // Every field but the null flag.
    bool operator==(const ApplicationLoggerSettings &other) const;
    bool operator!=(const ApplicationLoggerSettings &other) const { return !(*this == other); }

    bool m_isNull = true;
    bool m_consoleOutputEnabled = false;
    bool m_fileOutputEnabled = false;
    LogLevel m_logLevel = LogLevel(LogLevel::Critical);
    // Zero here and in the count below lies under the minimum, since only the full constructor
    // clamps; assigning the field directly skips the bounds too.
    qint64 m_maxLogFileSize = 0;
    int m_maxLogFilesCount = 0;
    bool m_filterEnabled = false;
    QString m_filter;
    QString m_logsDir;
};
