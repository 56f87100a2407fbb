#pragma once

#include "ApplicationLoggerSettings.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfoList>
#include <QString>

namespace application_logger_impl {

// The directory the settings ask for, else "logs" in the application data
// location, else the working directory; created when missing.
QDir logsDirFor(const ApplicationLoggerSettings &settings);
// "crash_reports" in the application data location, else the working
// directory; created when missing. Also remembered for the crash path.
QDir crashReportsDir();
// Files named "*.log", oldest modification first.
QFileInfoList listLogFiles(const QDir &dir);
// Names this logger gives its log files, with or without a same-second
// suffix.
bool isLogFileName(const QString &fileName);
bool isCrashReportFileName(const QString &fileName);
QString newCrashReportFileName();

// Called under the logger's mutex.
void writeToLogFile(const ApplicationLoggerSettings &settings, const QByteArray &line);
// Called without the mutex, possibly on a thread that has just crashed:
// everything it needs beyond the report was worked out beforehand.
void writeCrashReport(const QString &text);
// Ends the current log file, so that the next line begins a new one.
void closeLogFile();

} // namespace application_logger_impl
