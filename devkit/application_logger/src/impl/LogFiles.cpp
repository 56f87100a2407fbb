#include "impl/LogFiles.h"

#include "impl/ApplicationLoggerImpl.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>

#include <algorithm>
#include <atomic>

namespace application_logger_impl {

namespace {

const QLatin1String kFileSuffix(".log");
// Enough for a burst of files within one second; past it the line is lost
// for the file rather than looping without end.
constexpr int kMaxSameSecondNames = 1000;

// What the crash path needs besides the report text, worked out while the
// process is still sound: the standard-paths lookup and the platform name
// read files and settings.
struct CrashReportPlace
{
    QString dirPath;
    QString platform;
    // Earlier values stay alive (and reachable) for a reader that still
    // holds one.
    const CrashReportPlace *previous;
};

// Replaced rarely (when the directory changes) and read by a crashing thread
// without a lock.
std::atomic<const CrashReportPlace *> g_crashReportPlace {nullptr};

QFile &currentLogFile()
{
    static QFile file;
    return file;
}

QString appDataLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// A data location Qt cannot name would otherwise turn into a directory at
// the file system's root.
bool makeSubdirOfAppData(const QString &subdir, QString *path)
{
    const QString location = appDataLocation();
    if (location.isEmpty())
        return false;
    const QString candidate = QDir::toNativeSeparators(location + QLatin1Char('/') + subdir);
    if (!QDir().mkpath(candidate))
        return false;
    *path = candidate;
    return true;
}

void rememberCrashReportsDir(const QString &dirPath)
{
    const CrashReportPlace *current = g_crashReportPlace.load(std::memory_order_acquire);
    if (current && current->dirPath == dirPath)
        return;
    auto *place = new CrashReportPlace {dirPath, QSysInfo::prettyProductName(), current};
    while (!g_crashReportPlace.compare_exchange_weak(current, place, std::memory_order_acq_rel,
                                                     std::memory_order_acquire))
        place->previous = current;
}

// Opens "<base>.log", or "<base>-1.log", "<base>-2.log" ... when a file of
// the same second already stands there.
bool openNewFile(QFile &file, const QDir &dir, const QString &base, QIODevice::OpenMode mode)
{
    const QString prefix = dir.absolutePath() + QLatin1Char('/') + base;
    for (int n = 0; n < kMaxSameSecondNames; ++n) {
        const QString name = n == 0 ? prefix + kFileSuffix
                                    : prefix + QLatin1Char('-') + QString::number(n) + kFileSuffix;
        const QString path = QDir::toNativeSeparators(name);
        file.setFileName(path);
        if (file.open(mode | QIODevice::NewOnly))
            return true;
        if (!QFileInfo::exists(path))
            return false;
    }
    return false;
}

// Same-second suffixes: "x.log" < "x-1.log" < "x-2.log" < "x-10.log".
struct NameOrder
{
    QString base;
    int suffix = 0;
};

NameOrder nameOrder(const QString &fileName)
{
    static const QRegularExpression suffixed(QStringLiteral("^(.*)-(\\d+)\\.log$"));
    const QRegularExpressionMatch match = suffixed.match(fileName);
    const QString base = fileName.chopped(kFileSuffix.size());
    if (match.hasMatch() && match.captured(1).size() >= 19)
        return {match.captured(1), match.captured(2).toInt()};
    return {base, 0};
}

void deleteOldLogFiles(const QDir &dir, int maxCount)
{
    QFileInfoList files = listLogFiles(dir);
    files.removeIf([](const QFileInfo &info) { return !isLogFileName(info.fileName()); });
    while (files.size() > maxCount)
        QFile::remove(files.takeFirst().absoluteFilePath());
}

} // namespace

QDir logsDirFor(const ApplicationLoggerSettings &settings)
{
    const QString asked = QDir::toNativeSeparators(settings.m_logsDir);
    if (!asked.isEmpty() && QDir().mkpath(asked))
        return QDir(asked);
    QString path;
    if (makeSubdirOfAppData(QStringLiteral("logs"), &path))
        return QDir(path);
    return QDir::current();
}

QDir crashReportsDir()
{
    QString path;
    if (!makeSubdirOfAppData(QStringLiteral("crash_reports"), &path))
        path = QDir::currentPath();
    rememberCrashReportsDir(QDir(path).absolutePath());
    return QDir(path);
}

QFileInfoList listLogFiles(const QDir &dir)
{
    QFileInfoList files = dir.entryInfoList(QStringList {QStringLiteral("*") + kFileSuffix},
                                            QDir::Files, QDir::NoSort);
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime aTime = a.lastModified();
        const QDateTime bTime = b.lastModified();
        if (aTime != bTime)
            return aTime < bTime;
        const NameOrder aName = nameOrder(a.fileName());
        const NameOrder bName = nameOrder(b.fileName());
        if (aName.base != bName.base)
            return aName.base < bName.base;
        return aName.suffix < bName.suffix;
    });
    return files;
}

bool isLogFileName(const QString &fileName)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}-\\d{2}-\\d{2}-\\d{2}(-\\d+)?\\.log$"));
    return pattern.match(fileName).hasMatch();
}

bool isCrashReportFileName(const QString &fileName)
{
    static const QRegularExpression pattern(
        QStringLiteral("^crash-\\d{2}-\\d{2}-\\d{4}-\\d{2}-\\d{2}-\\d{2}(-\\d+)?\\.log$"));
    return pattern.match(fileName).hasMatch();
}

QString newCrashReportFileName()
{
    return QStringLiteral("crash-")
        + QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy-hh-mm-ss"))
        + kFileSuffix;
}

void writeToLogFile(const ApplicationLoggerSettings &settings, const QByteArray &line)
{
    QFile &file = currentLogFile();
    // The file is written only here and only at its end, so the position is
    // its size without asking the file system.
    if (file.isOpen() && file.pos() > settings.m_maxLogFileSize)
        file.close();
    if (!file.isOpen()) {
        const QDir dir = logsDirFor(settings);
        const QString base
            = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
        if (!openNewFile(file, dir, base, QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        deleteOldLogFiles(dir, settings.m_maxLogFilesCount);
    }
    // A failed write closes the file too, so that the next line starts over
    // in a new one instead of writing after a gap.
    if (file.write(line) <= 0)
        file.close();
}

void writeCrashReport(const QString &text)
{
    const CrashReportPlace *place = g_crashReportPlace.load(std::memory_order_acquire);
    if (!place) {
        crashReportsDir();
        place = g_crashReportPlace.load(std::memory_order_acquire);
    }
    QDir().mkpath(place->dirPath);

    QFile file;
    const QString base = newCrashReportFileName().chopped(kFileSuffix.size());
    if (!openNewFile(file, QDir(place->dirPath), base,
                     QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return;

    const QByteArray items[] = {
        QByteArrayLiteral("Please, send this crash report to application manufacturer.\r\n\r\n"),
        "Timestamp: " + QDateTime::currentDateTime().toString(Qt::TextDate).toUtf8() + "\r\n",
        "Application: " + QCoreApplication::applicationName().toUtf8() + "\r\n",
        "Version: " + QCoreApplication::applicationVersion().toUtf8() + "\r\n",
        "Platform: " + place->platform.toUtf8() + "\r\n\r\n",
        text.toUtf8(),
    };
    for (const QByteArray &item : items)
        file.write(item);
    file.flush();
    file.close();

    // Qt sends whatever is logged inside a message handler straight to its
    // default output, so the line takes the handler's path by hand.
    QString message;
    QDebug(&message) << "Wrote new Crash Report by path: " << file.fileName();
    const QMessageLogContext context(nullptr, 0, nullptr, "default");
    messageHandler(QtDebugMsg, context, message.trimmed());
}

void closeLogFile()
{
    currentLogFile().close();
}

} // namespace application_logger_impl
