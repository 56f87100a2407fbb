/*
 * Drives the functions that write log files and crash reports against real directories below the
 * fixture's data folder. The writer keeps its file open between calls, so the tests close it
 * before they read the results or want the next write to begin a new file. Files are given chosen
 * modification times, since retention and listing go by age. Names decide which files the logger
 * may delete, and files of other names must stay.
 */
#include "LoggerTestFixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

using application_logger_impl::closeLogFile;
using application_logger_impl::writeCrashReport;
using application_logger_impl::writeToLogFile;

namespace {

// Console off, each level let through and the smallest size limit, 1 MiB; only the directory and
// the number of files to keep vary.
ApplicationLoggerSettings fileSettings(const QString &dir, int count)
{
    return ApplicationLoggerSettings(false, true, LogLevel(LogLevel::Debug), 1048576, count, false,
                                     QString(), dir);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A negative age gives a time in the future. The flush comes before the time is set, because bytes
// written out later, on closing, would move the modification time to now.
void writeFileAged(const QString &path, int secondsAgo)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old\r\n");
    file.flush();
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo),
                                 QFileDevice::FileModificationTime));
}

QStringList names(const QFileInfoList &files)
{
    QStringList result;
    for (const QFileInfo &file : files)
        result.append(file.fileName());
    return result;
}

} // namespace

using LogFilesTest = LoggerTestFixture;

TEST_F(LogFilesTest, RollingLosesNoLineEvenWithinOneSecond)
{
    const QString dir = m_dataHome.path() + QStringLiteral("/roll");
    const ApplicationLoggerSettings settings = fileSettings(dir, 10);
    // With its CRLF a line is exactly 65536 bytes. Sixteen of them make 1048576, which reaches the
    // limit but does not pass it, so a seventeenth still goes into the same file. Forty lines
    // therefore split into 17, 17 and 6.
    const QByteArray line = QByteArray(64 * 1024 - 2, 'a') + "\r\n";
    const int lineCount = 40;
    for (int i = 0; i < lineCount; ++i)
        writeToLogFile(settings, line);
    closeLogFile();

    const QFileInfoList files = application_logger_impl::listLogFiles(QDir(dir));
    // 17 lines make a file pass 1 MiB; the 18th begins the next one.
    ASSERT_EQ(files.size(), 3);
    qint64 total = 0;
    for (int i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].fileName().toStdString());
        EXPECT_TRUE(application_logger_impl::isLogFileName(files[i].fileName()));
        const QByteArray content = readAll(files[i].absoluteFilePath());
        // A remainder would mean that a line was cut in two at the change of files.
        EXPECT_EQ(content.size() % line.size(), 0);
        // Files are listed oldest first, so only the last one may be short.
        if (i + 1 < files.size()) {
            EXPECT_EQ(content.size(), 17 * line.size());
        }
        total += content.size();
    }
    EXPECT_EQ(total, lineCount * line.size());
    // Files begun within the same second are told apart by a suffix.
    const QStringList fileNames = names(files);
    const QSet<QString> unique(fileNames.begin(), fileNames.end());
    EXPECT_EQ(unique.size(), 3);
}

TEST_F(LogFilesTest, RetentionDeletesOnlyOwnOldestFiles)
{
    const QString dir = m_dataHome.path() + QStringLiteral("/keep");
    ASSERT_TRUE(QDir().mkpath(dir));
    writeFileAged(dir + QStringLiteral("/2020-01-01-00-00-00.log"), 300);
    writeFileAged(dir + QStringLiteral("/2020-01-01-00-00-01.log"), 200);
    writeFileAged(dir + QStringLiteral("/2020-01-01-00-00-01-1.log"), 100);
    writeFileAged(dir + QStringLiteral("/notes.log"), 400);
    // Older still, so that the listing order is fixed.
    writeFileAged(dir + QStringLiteral("/crash-01-01-2020-00-00-00.log"), 500);

    // Opening the new file makes four with the logger's own name pattern. A count of 2 keeps it
    // and the youngest old one, ending in "-1", and deletes the other two. notes.log and the crash
    // report are neither counted nor deleted, though they are older, so four files remain.
    writeToLogFile(fileSettings(dir, 2), "new line\r\n");
    closeLogFile();

    const QStringList left = names(application_logger_impl::listLogFiles(QDir(dir)));
    ASSERT_EQ(left.size(), 4) << left.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(left[0], QStringLiteral("crash-01-01-2020-00-00-00.log"));
    EXPECT_EQ(left[1], QStringLiteral("notes.log"));
    EXPECT_EQ(left[2], QStringLiteral("2020-01-01-00-00-01-1.log"));
    EXPECT_TRUE(application_logger_impl::isLogFileName(left[3]));
    EXPECT_EQ(readAll(dir + QLatin1Char('/') + left[3]), QByteArray("new line\r\n"));

    // Count 1 keeps only the file being written.
    writeToLogFile(fileSettings(dir, 1), "next\r\n");
    closeLogFile();
    // The two files of other names and the one just written.
    EXPECT_EQ(names(application_logger_impl::listLogFiles(QDir(dir))).size(), 3);
}

TEST_F(LogFilesTest, LogDirectoryFallsBackAndRelativePathsFollowWorkingDirectory)
{
    // The working directory belongs to the whole process, so it is put back at the end for the
    // tests that follow.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dataHome.path()));
    const QDir relative
        = application_logger_impl::logsDirFor(fileSettings(QStringLiteral("logs/today"), 1));
    EXPECT_EQ(relative.absolutePath(), m_dataHome.path() + QStringLiteral("/logs/today"));
    // Resolving the directory also creates it, including the missing parent "logs".
    EXPECT_TRUE(relative.exists());

    // A path that cannot be a directory: the default below the data location.
    QFile blocker(m_dataHome.path() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // "file" is a plain file, so no directory can be made below it. The logger then uses "logs"
    // beside the crash report directory instead of giving up.
    const QDir fallback = application_logger_impl::logsDirFor(
        fileSettings(m_dataHome.path() + QStringLiteral("/file/sub"), 1));
    EXPECT_EQ(fallback.absolutePath(),
              QFileInfo(crashReportsPath()).absolutePath() + QStringLiteral("/logs"));
    EXPECT_TRUE(QDir::setCurrent(previous));
}

TEST_F(LogFilesTest, CrashReportHasHeaderAndNeverOverwritesOneOfTheSameSecond)
{
    // The version is application-wide. It is cleared once both reports are written, so that other
    // tests do not see it.
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7.6"));
    writeCrashReport(QStringLiteral("first report\nline two"));
    writeCrashReport(QStringLiteral("second report"));
    QCoreApplication::setApplicationVersion(QString());

    const QFileInfoList reports = m_logger->crashReportFilePaths();
    // The two reports normally fall into the same second and would get the same stamp. Finding two
    // files shows that the second did not replace the first.
    ASSERT_EQ(reports.size(), 2);
    QStringList texts;
    for (const QFileInfo &report : reports) {
        EXPECT_TRUE(application_logger_impl::isCrashReportFileName(report.fileName()))
            << report.fileName().toStdString();
        texts.append(QString::fromUtf8(readAll(report.absoluteFilePath())));
    }
    // Two files written so close together have no dependable order by time. Sorted as text, equal
    // headers leave the bodies to decide, and "first" comes before "second".
    texts.sort();
    // Header lines end in CRLF while the body keeps its bare line feed, which the dot only matches
    // because of the option below. The application name is escaped as it may hold characters with
    // a meaning in a pattern, and the day may have one digit or two.
    const QRegularExpression layout(
        QStringLiteral("^Please, send this crash report to application manufacturer\\.\r\n\r\n"
                       "Timestamp: \\w{3} \\w{3} +\\d+ \\d\\d:\\d\\d:\\d\\d \\d{4}\r\n"
                       "Application: %1\r\n"
                       "Version: 9\\.8\\.7\\.6\r\n"
                       "Platform: [^\r\n]+\r\n\r\n"
                       "(.*)$")
            .arg(QRegularExpression::escape(QCoreApplication::applicationName())),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch first = layout.match(texts[0]);
    ASSERT_TRUE(first.hasMatch()) << texts[0].toStdString();
    EXPECT_EQ(first.captured(1), QStringLiteral("first report\nline two"));
    EXPECT_EQ(layout.match(texts[1]).captured(1), QStringLiteral("second report"));

    // Each report also announced its path.
    ASSERT_EQ(m_events.size(), 2);
    EXPECT_EQ(m_events[0].m_message,
              QStringLiteral("Wrote new Crash Report by path:  \"%1\"")
                  .arg(QDir::toNativeSeparators(reports.first().absoluteFilePath()))
                  .replace(QStringLiteral("\\\""), QStringLiteral("\"")))
        << m_events[0].m_message.toStdString();
}

TEST_F(LogFilesTest, CrashReportNamesAndListing)
{
    const QString name = m_logger->newCrashReportFileName();
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^crash-\\d\\d-\\d\\d-\\d{4}-\\d\\d-\\d\\d-\\d\\d\\.log$"))
                    .match(name)
                    .hasMatch())
        << name.toStdString();
    const QString expectedDay = QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy"));
    // Skips the 6 characters of "crash-" and takes the 10 of day, month and year.
    EXPECT_EQ(name.mid(6, 10), expectedDay);

    // Asking for a name must not create a file. The deletion after it runs with no reports there
    // and must cope with that.
    EXPECT_TRUE(m_logger->crashReportFilePaths().isEmpty());
    m_logger->deleteCrashReports();
    writeFileAged(crashReportsPath() + QStringLiteral("/crash-01-01-2020-00-00-00.log"), 100);
    writeFileAged(crashReportsPath() + QStringLiteral("/crash-01-01-2020-00-00-01.log"), 50);
    // Lies in the report directory but is not a report, so it must be missing from the listing and
    // survive the deletion.
    writeFileAged(crashReportsPath() + QStringLiteral("/keep.txt"), 50);
    EXPECT_EQ(names(m_logger->crashReportFilePaths()),
              (QStringList {"crash-01-01-2020-00-00-00.log", "crash-01-01-2020-00-00-01.log"}));
    m_logger->deleteCrashReports();
    EXPECT_TRUE(m_logger->crashReportFilePaths().isEmpty());
    EXPECT_TRUE(QFile::exists(crashReportsPath() + QStringLiteral("/keep.txt")));
}

TEST_F(LogFilesTest, RetentionNeverDeletesTheFileJustOpened)
{
    // A clock stepped back: the files already there look newer than the one
    // being opened.
    const QString dir = m_dataHome.path() + QStringLiteral("/stepped");
    ASSERT_TRUE(QDir().mkpath(dir));
    // The negative ages put the files one, two and three hours ahead of now, so the one ending in
    // 02 is the newest and the file opened below looks like the oldest of all.
    for (int i = 0; i < 3; ++i) {
        writeFileAged(dir + QStringLiteral("/2030-01-01-00-00-0%1.log").arg(i), -3600 * (i + 1));
    }

    // With a count of 2, going by age alone would delete the very file being written. It is
    // spared, and the place left goes to the newest of the others.
    writeToLogFile(fileSettings(dir, 2), "first\r\n");
    writeToLogFile(fileSettings(dir, 2), "second\r\n");
    closeLogFile();

    const QStringList left = names(application_logger_impl::listLogFiles(QDir(dir)));
    ASSERT_EQ(left.size(), 2) << left.join(QLatin1Char(' ')).toStdString();
    // The newest of the others stays beside it.
    EXPECT_TRUE(left.contains(QStringLiteral("2030-01-01-00-00-02.log")));
    const QStringList opened = left.filter(QRegularExpression(QStringLiteral("^(?!2030-)")));
    ASSERT_EQ(opened.size(), 1);
    // Both lines in one file show that the second write went on with the file the first one
    // opened.
    EXPECT_EQ(readAll(dir + QLatin1Char('/') + opened.first()), QByteArray("first\r\nsecond\r\n"));
}

TEST_F(LogFilesTest, WriteOfZeroBytesClosesTheFile)
{
    const QString dir = m_dataHome.path() + QStringLiteral("/zero");
    const ApplicationLoggerSettings settings = fileSettings(dir, 10);
    writeToLogFile(settings, "before\r\n");
    // An empty write adds nothing but ends the current file, so the next line begins a new one.
    // Otherwise both lines would stand in a single file.
    writeToLogFile(settings, QByteArray());
    writeToLogFile(settings, "after\r\n");
    closeLogFile();

    QList<QByteArray> contents;
    for (const QFileInfo &file : application_logger_impl::listLogFiles(QDir(dir)))
        contents.append(readAll(file.absoluteFilePath()));
    // Both files are begun almost at the same moment, so the contents are sorted rather than
    // expected in listing order.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (QList<QByteArray> {"after\r\n", "before\r\n"}));
}
