#pragma once

#include "ApplicationLoggerSettings.h"
#include "LogEvent.h"

#include <QDir>
#include <QFileInfoList>
#include <QObject>

// The process's one log sink. Every message of Qt's message streams passes
// through it once it is created.
class ApplicationLogger : public QObject
{
    Q_OBJECT
public:
    static ApplicationLogger *instance();

    // While off, configure() applies the settings without its lines about
    // where lines go; they are owed, and the next configure() once they are
    // on logs them, also when the settings are unchanged. A program that sets
    // its log output only after reading its command line says it once then.
    static void setConfigurationLinesEnabled(bool enabled);

    virtual ApplicationLoggerSettings settings() const = 0;
    virtual void configure(const ApplicationLoggerSettings &settings) = 0;
    virtual QString newCrashReportFileName() const = 0;
    virtual void deleteCrashReports() = 0;
    // The newest maxSize bytes of the recent lines, begun on a character
    // boundary; everything when negative.
    virtual QString recentLogText(int maxSize) const = 0;
    virtual QFileInfoList logFilePaths() const = 0;
    virtual QFileInfoList crashReportFilePaths() const = 0;
    virtual QDir logsDir() const = 0;
    virtual QDir crashReportsDir() const = 0;

signals:
    void logEvent(LogEvent logEvent);

protected:
    ApplicationLogger() = default;
};
