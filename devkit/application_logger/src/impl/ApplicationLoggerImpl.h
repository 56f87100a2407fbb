#pragma once

#include "ApplicationLogger.h"

#include <QList>
#include <QRecursiveMutex>
#include <QRegExp>

#include <atomic>

namespace application_logger_impl {

class ApplicationLoggerImpl : public ApplicationLogger
{
public:
    static constexpr qint64 kMaxRecentTextSize = 1048576;

    ApplicationLoggerImpl();
    ~ApplicationLoggerImpl() override;

    ApplicationLoggerSettings settings() const override;
    void configure(const ApplicationLoggerSettings &settings) override;
    QString newCrashReportFileName() const override;
    void deleteCrashReports() override;
    QString recentLogText(int maxSize) const override;
    QFileInfoList logFilePaths() const override;
    QFileInfoList crashReportFilePaths() const override;
    QDir logsDir() const override;
    QDir crashReportsDir() const override;

    // Steps of the message handler that run under the mutex.
    void write(const LogEvent &event);
    // Decides anew which lines of the crash path the settings let through.
    void updateCrashLogOutputs();

    // The least severe level that can pass, readable without the mutex so
    // that a dropped message costs no lock and no record.
    static int passLevel() { return s_passLevel.load(std::memory_order_relaxed); }
    static void setConfigurationLinesEnabled(bool enabled)
    {
        s_areConfigurationLinesEnabled.store(enabled, std::memory_order_relaxed);
    }

private:
    bool filterAccepts(const QString &shortFunctionName);
    bool passes(int level, const QString &shortFunctionName);
    void publishCrashLogOutputs();
    void logConfigurationLines();
    void appendRecentLine(const QByteArray &line);

    static QRecursiveMutex s_mutex;
    static std::atomic<int> s_passLevel;
    static std::atomic<bool> s_areConfigurationLinesEnabled;

    ApplicationLoggerSettings m_settings;
    // The settings in force were applied without their lines.
    bool m_areConfigurationLinesOwed = false;
    QList<QRegExp> m_filterPatterns;
    QList<QByteArray> m_recentLines;
    qint64 m_recentSize = 0;
};

// The function installed as Qt's message handler.
void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text);

} // namespace application_logger_impl
