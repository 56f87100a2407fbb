/*
 * Filters log events and hands them to the console, the log file, a bounded store of recent lines
 * and the logEvent signal. configure replaces the settings and everything derived from them: the
 * filter patterns, the pass level and the verdicts published for the crash path. write then judges
 * each event against that state, under the same mutex. The constructor and destructor install and
 * remove the Qt message handler, keeping the flag in CrashLogState in step with it.
 */
#include "impl/ApplicationLoggerImpl.h"

#include "impl/CrashLogState.h"
#include "impl/LogFiles.h"
#include "impl/MessageHandlerAccess.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>
#include <QRegularExpression>

#include <cstdio>

namespace application_logger_impl {

// Recursive because locked methods call others that lock again, as configure does with logsDir.
QRecursiveMutex ApplicationLoggerImpl::s_mutex;
// Copy of the configured level that can be read without the mutex; configure keeps it in step.
std::atomic<int> ApplicationLoggerImpl::s_passLevel {LogLevel::Critical};
std::atomic<bool> ApplicationLoggerImpl::s_areConfigurationLinesEnabled {true};

namespace {

// One wildcard pattern per line, trimmed; blank lines and lines starting with "#" are left out. A
// text of "Foo*", "# note" and an empty line gives one pattern.
QList<QRegExp> filterPatterns(const QString &filterText)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QList<QRegExp> patterns;
    for (const QString &part : filterText.split(lineBreak)) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty() || pattern.startsWith(QLatin1Char('#')))
            continue;
        patterns.append(QRegExp(pattern, Qt::CaseSensitive, QRegExp::Wildcard));
    }
    return patterns;
}

void writeToConsole(LogLevel level, const QByteArray &line)
{
    // Fatal, critical and warning lines go to stderr. The rest go to stdout, which may be
    // buffered, hence the flush after each line.
    if (level.value() <= LogLevel::Warning) {
        fwrite(line.constData(), 1, size_t(line.size()), stderr);
    } else {
        fwrite(line.constData(), 1, size_t(line.size()), stdout);
        fflush(stdout);
    }
}

void restoreDefaultMessageHandler()
{
    // The flag goes down before the handler is removed, so the crash path never sees it set with
    // the handler already gone.
    CrashLogState::setHandlerInstalled(false);
    qInstallMessageHandler(nullptr);
}

} // namespace

ApplicationLoggerImpl::ApplicationLoggerImpl()
{
    qRegisterMetaType<LogEvent>("LogEvent");
    // Settings come before the handler, so that its first message already finds a level and
    // patterns in place. The installed flag is raised only once the handler stands.
    configure(ApplicationLoggerSettings::defaultSettings());
    qInstallMessageHandler(messageHandler);
    CrashLogState::setHandlerInstalled(true);
    qAddPostRoutine(restoreDefaultMessageHandler);
}

ApplicationLoggerImpl::~ApplicationLoggerImpl()
{
    // Without an application object the post routine never ran; nothing may
    // reach this object once it is gone.
    CrashLogState::setHandlerInstalled(false);
    qInstallMessageHandler(nullptr);
}

ApplicationLoggerSettings ApplicationLoggerImpl::settings() const
{
    QMutexLocker locker(&s_mutex);
    return m_settings;
}

void ApplicationLoggerImpl::configure(const ApplicationLoggerSettings &settings)
{
    QMutexLocker locker(&s_mutex);
    const bool areLinesEnabled = s_areConfigurationLinesEnabled.load(std::memory_order_relaxed);
    // Equal settings change nothing, but configuration lines held back by an earlier call are
    // logged now if they have since been enabled.
    if (settings == m_settings) {
        if (areLinesEnabled && m_areConfigurationLinesOwed)
            logConfigurationLines();
        return;
    }
    m_settings = settings;
    m_filterPatterns = filterPatterns(settings.m_filter);
    s_passLevel.store(settings.m_logLevel.value(), std::memory_order_relaxed);
    // Must follow the new settings and patterns, because the verdicts are worked out from both.
    publishCrashLogOutputs();

    if (areLinesEnabled) {
        logConfigurationLines();
        return;
    }
    // The directories are made all the same, as the lines would make them.
    if (settings.m_fileOutputEnabled)
        logsDir();
    crashReportsDir();
    m_areConfigurationLinesOwed = true;
}

void ApplicationLoggerImpl::logConfigurationLines()
{
    m_areConfigurationLinesOwed = false;
    QMessageLogger().info() << "Logs write to a log files are: "
                            << (m_settings.m_fileOutputEnabled ? "ENABLED" : "DISABLED");
    if (m_settings.m_fileOutputEnabled)
        QMessageLogger().info() << "Current Logs directory: " << logsDir().absolutePath();
    QMessageLogger().info() << "Current Crash Reports directory: "
                            << crashReportsDir().absolutePath();
}

QString ApplicationLoggerImpl::newCrashReportFileName() const
{
    return application_logger_impl::newCrashReportFileName();
}

// Removes only "*.log" files directly in the directory; one that cannot be removed is passed over
// silently.
void ApplicationLoggerImpl::deleteCrashReports()
{
    const QDir dir = crashReportsDir();
    const QFileInfoList files
        = dir.entryInfoList(QStringList {QStringLiteral("*.log")}, QDir::Files, QDir::NoSort);
    for (const QFileInfo &file : files)
        QFile::remove(file.absoluteFilePath());
}

QString ApplicationLoggerImpl::recentLogText(int maxSize) const
{
    QMutexLocker locker(&s_mutex);
    // Whoever asks for a part of the recent text wants the latest lines, so
    // a limit keeps the newest bytes.
    qsizetype first = 0;
    // A negative limit means everything, and a limit above the stored size is cut down to it.
    const qint64 wanted = maxSize < 0 ? m_recentSize : qMin<qint64>(maxSize, m_recentSize);
    qint64 skip = m_recentSize - wanted;
    // Whole lines are dropped first, then the rest of skip falls inside one line. With lines of
    // 10, 20 and 30 bytes and a limit of 35, skip is 25: the first line goes, and the text begins
    // at byte 15 of the second.
    while (first < m_recentLines.size() && skip >= m_recentLines[first].size())
        skip -= m_recentLines[first++].size();

    QByteArray text;
    text.reserve(wanted);
    for (qsizetype i = first; i < m_recentLines.size(); ++i) {
        const QByteArray &line = m_recentLines[i];
        if (i == first) {
            // Never begin inside a UTF-8 sequence.
            while (skip < line.size() && (uchar(line[skip]) & 0xC0) == 0x80)
                ++skip;
            text.append(line.constData() + skip, line.size() - skip);
        } else {
            text.append(line);
        }
    }
    return QString::fromUtf8(text);
}

QFileInfoList ApplicationLoggerImpl::logFilePaths() const
{
    QMutexLocker locker(&s_mutex);
    return listLogFiles(logsDirFor(m_settings));
}

QFileInfoList ApplicationLoggerImpl::crashReportFilePaths() const
{
    QMutexLocker locker(&s_mutex);
    return listLogFiles(crashReportsDir());
}

QDir ApplicationLoggerImpl::logsDir() const
{
    QMutexLocker locker(&s_mutex);
    return logsDirFor(m_settings);
}

QDir ApplicationLoggerImpl::crashReportsDir() const
{
    return application_logger_impl::crashReportsDir();
}

// An event that is turned down leaves no trace in the recent lines and emits no signal. The short
// name is worked out for the filter only when the filter is on. The mutex is still held during the
// signal, so directly connected slots run under it.
void ApplicationLoggerImpl::write(const LogEvent &event)
{
    QMutexLocker locker(&s_mutex);
    if (event.m_level.value() > m_settings.m_logLevel.value())
        return;
    if (m_settings.m_filterEnabled && !filterAccepts(event.shortFunctionName()))
        return;

    const QByteArray &line = MessageHandlerAccess::lineWithBreak(event);
    if (m_settings.m_consoleOutputEnabled)
        writeToConsole(event.m_level, line);
    if (m_settings.m_fileOutputEnabled)
        writeToLogFile(m_settings, line);
    appendRecentLine(line);
    emit logEvent(event);
}

// Entry point for CrashReportWriter::prepare once the report source has changed;
// publishCrashLogOutputs itself takes no lock and relies on its callers for that.
void ApplicationLoggerImpl::updateCrashLogOutputs()
{
    QMutexLocker locker(&s_mutex);
    publishCrashLogOutputs();
}

bool ApplicationLoggerImpl::passes(int level, const QString &shortFunctionName)
{
    // Higher numbers are less severe: with the level at Warning (2), Critical (1) goes on to the
    // filter and Debug (4) is refused.
    if (level > m_settings.m_logLevel.value())
        return false;
    return !m_settings.m_filterEnabled || filterAccepts(shortFunctionName);
}

bool ApplicationLoggerImpl::filterAccepts(const QString &shortFunctionName)
{
    for (QRegExp &pattern : m_filterPatterns) {
        // The match must start at the first character but need not reach the end: "Foo" accepts
        // "FooBar::run" and refuses "MyFoo::run". With no patterns, an enabled filter refuses
        // every name.
        if (pattern.indexIn(shortFunctionName, 0) == 0)
            return true;
    }
    return false;
}

// A fault handler cannot run the filter, so the verdicts on the crash path's
// two lines, whose places are fixed, are made whenever the settings change.
void ApplicationLoggerImpl::publishCrashLogOutputs()
{
    CrashLogState::Outputs outputs;
    outputs.console = m_settings.m_consoleOutputEnabled;
    outputs.file = m_settings.m_fileOutputEnabled;
    const QString reportSource = CrashLogState::reportSourceShortName();
    // Without a known source the report line is off. The announcement has no function name, so an
    // enabled filter lets it through only if a pattern such as "*" matches empty text.
    outputs.reportLine = !reportSource.isEmpty() && passes(LogLevel::Critical, reportSource);
    outputs.announcement = passes(LogLevel::Debug, QString());
    CrashLogState::setOutputs(outputs);
}

// m_recentSize stays the sum of the stored line sizes, which recentLogText counts on. A single
// line above the limit pushes out everything, itself included.
void ApplicationLoggerImpl::appendRecentLine(const QByteArray &line)
{
    m_recentLines.append(line);
    m_recentSize += line.size();
    // The newest lines are the ones worth showing, so the oldest go first.
    while (!m_recentLines.isEmpty() && m_recentSize > kMaxRecentTextSize)
        m_recentSize -= m_recentLines.takeFirst().size();
}

} // namespace application_logger_impl
