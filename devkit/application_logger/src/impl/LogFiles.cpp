#include "impl/LogFiles.h"

#include "impl/ApplicationLoggerImpl.h"
#include "impl/CrashLogState.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace application_logger_impl {

namespace {

const QLatin1String kFileSuffix(".log");
// Enough for a burst of files within one second; past it the line is lost
// for the file rather than looping without end.
constexpr int kMaxSameSecondNames = 1000;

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

// The file just opened counts toward the maximum but is never deleted,
// whatever the times of the others say: a clock stepped back makes older
// files look newer.
void deleteOldLogFiles(const QDir &dir, int maxCount, const QString &openedPath)
{
    const QString opened = QFileInfo(openedPath).absoluteFilePath();
    QFileInfoList files = listLogFiles(dir);
    files.removeIf([&opened](const QFileInfo &info) {
        return !isLogFileName(info.fileName()) || info.absoluteFilePath() == opened;
    });
    while (!files.isEmpty() && files.size() + 1 > maxCount)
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
    CrashLogState::setReportsDir(QDir::toNativeSeparators(QDir(path).absolutePath()));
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
        CrashLogState::adoptLogFile(file.handle());
        deleteOldLogFiles(dir, settings.m_maxLogFilesCount, file.fileName());
    }
    // A failed write closes the file too, so that the next line starts over
    // in a new one instead of writing after a gap.
    if (file.write(line) <= 0)
        file.close();
}

void writeCrashReport(const QString &text)
{
    const CrashLogTexts *place = CrashLogState::texts();
    if (!place) {
        crashReportsDir();
        place = CrashLogState::texts();
    }
    // The directory may have gone since it was made.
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
