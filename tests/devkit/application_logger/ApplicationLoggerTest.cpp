/*
 * Sends messages through Qt's logging macros and checks what the logger makes of them: the records
 * it signals, the recent text it keeps, and its log files, crash reports and console output. The
 * fixture gathers the signalled records in m_events, and messages() gives their texts. The
 * fixture's configure() leaves no configuration lines among them, so tests that want those lines
 * call m_logger->configure() instead. Tests that read log files back call closeLogFile() first.
 */
#include "LoggerTestFixture.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

#include <cstdio>
#include <unistd.h>

namespace {

// Functions whose signatures the filter tests match against.
struct StorageImpl
{
    // The macro stands inside the function so that the message context carries this function's
    // signature, which the logger shortens to StorageImpl::commit.
    static void commit() { qWarning() << "storage"; }
};
struct EngineImpl
{
    static void run() { qWarning() << "engine"; }
};
struct UserCache
{
    static void get() { qWarning() << "cache"; }
};
// Contains the word Engine but does not begin with it, which tells a match at the start of a name
// from a match anywhere.
struct XEngine
{
    static void run() { qWarning() << "xengine"; }
};

// Leaves writing to log files off; tests that need files build their settings themselves and name
// a directory.
ApplicationLoggerSettings settingsWith(LogLevel level, bool filterEnabled = false,
                                       const QString &filter = QString(), bool console = false)
{
    return ApplicationLoggerSettings(console, false, level, 0, 10, filterEnabled, filter,
                                     QString());
}

} // namespace

using ApplicationLoggerTest = LoggerTestFixture;

TEST_F(ApplicationLoggerTest, HandlerBuildsRecordAndLineFromMessageContext)
{
    StorageImpl::commit();
    ASSERT_EQ(m_events.size(), 1);
    const LogEvent &event = m_events.first();
    EXPECT_FALSE(event.m_isNull);
    EXPECT_EQ(event.m_level, LogLevel(LogLevel::Warning));
    EXPECT_EQ(event.m_category, QStringLiteral("default"));
    // Only the end is compared, because the path in front depends on how the compiler was called.
    EXPECT_TRUE(event.m_file.endsWith(QStringLiteral("ApplicationLoggerTest.cpp")));
    EXPECT_TRUE(event.m_function.contains(QStringLiteral("StorageImpl::commit()")));
    EXPECT_EQ(event.m_message, QStringLiteral("storage"));
    // Five seconds of slack allow for a slow machine while still catching a wrong time base or
    // unit.
    EXPECT_LE(qAbs(event.m_timeUtcMillis - QDateTime::currentMSecsSinceEpoch()), 5000);

    // The line number comes from the event itself, so edits above StorageImpl do not break the
    // test. The pattern ends right after the message: a carriage return added by formattedLine()
    // would fail it.
    const QRegularExpression form(
        QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:\\d{3} WARNING StorageImpl::commit:%1 - storage$")
            .arg(event.m_line));
    EXPECT_TRUE(form.match(QString::fromUtf8(event.formattedLine())).hasMatch())
        << event.formattedLine().constData();
}

TEST_F(ApplicationLoggerTest, LevelDecidesWhatPasses)
{
    struct Case
    {
        int level;
        QStringList passing;
    };
    // Fatal appears only as a threshold, since a real qFatal() would end the test program.
    const Case cases[] = {
        {LogLevel::Debug, {"d", "i", "w", "c"}},
        {LogLevel::Info, {"i", "w", "c"}},
        {LogLevel::Warning, {"w", "c"}},
        {LogLevel::Critical, {"c"}},
        {LogLevel::Fatal, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        configure(settingsWith(LogLevel(c.level)));
        // Taken after configure(), so that lines from the configuration are not counted as added.
        // Cutting by the old length works only while the buffer has not dropped text from its
        // front, which these short lines do not cause.
        const QString before = m_logger->recentLogText(-1);
        qDebug().noquote() << "d";
        qInfo().noquote() << "i";
        qWarning().noquote() << "w";
        qCritical().noquote() << "c";
        EXPECT_EQ(messages(), c.passing);
        // A dropped line reaches neither the signal nor the recent text.
        const QString added = m_logger->recentLogText(-1).mid(before.size());
        EXPECT_EQ(added.count(QStringLiteral("\r\n")), c.passing.size());
    }
}

TEST_F(ApplicationLoggerTest, FilterPassesNamesThatBeginWithAPattern)
{
    // Mixes line feeds, CR LF pairs and lone carriage returns with a comment, an indent and
    // trailing blanks. What remains is Storage* and Engine. The second has no star and still
    // passes EngineImpl::run, as a pattern need only fit the beginning of the name; with its
    // blanks kept it would fit nothing here.
    configure(settingsWith(LogLevel(LogLevel::Debug), true,
                           QStringLiteral("# comment\n  Storage*\r\nEngine  \r\r")));
    StorageImpl::commit();
    EngineImpl::run();
    UserCache::get();
    XEngine::run();
    EXPECT_EQ(messages(), (QStringList {"storage", "engine"}));

    // Wildcards and sets; a comment-only text lets nothing pass.
    configure(settingsWith(LogLevel(LogLevel::Debug), true, QStringLiteral("?Engine::r[au]n")));
    // The question mark takes exactly one character. XEngine::run fits with X in that place and u
    // from the set, while EngineImpl::run would have to spell Engine from its second letter on.
    EngineImpl::run();
    XEngine::run();
    EXPECT_EQ(messages(), (QStringList {"xengine"}));

    // An enabled filter without patterns is not the same as no filter: it drops everything.
    configure(settingsWith(LogLevel(LogLevel::Debug), true, QStringLiteral("# only\n\n")));
    StorageImpl::commit();
    EXPECT_TRUE(m_events.isEmpty());
}

TEST_F(ApplicationLoggerTest, EscapedBreaksTabsAndQuotesBecomeCharacters)
{
    // After the compiler's own unescaping, the text holds backslash sequences for CR LF, LF, CR,
    // tab and quote, then one real line feed. The CR LF sequence counts as a single break, so the
    // three break forms give three continuation lines.
    qInfo().noquote() << "a\\r\\nb\\nc\\rd\\te\\\"f\nraw";
    qInfo() << QStringLiteral("say \"hi\"\tnow");
    ASSERT_EQ(m_events.size(), 2);
    // A break made from an escape continues the record on a line that
    // begins with a tab; a real line feed stays as it is.
    EXPECT_EQ(m_events[0].m_message, QStringLiteral("a\r\n\tb\r\n\tc\r\n\td\te\"f\nraw"));
    // The stream quoted and escaped the string; only the outer quotes stay.
    EXPECT_EQ(m_events[1].m_message, QStringLiteral("\"say \"hi\"\tnow\""));
}

TEST_F(ApplicationLoggerTest, TextFromOutsideCannotPassForARecordOfItsOwn)
{
    // A directory of its own keeps records of other configurations out of the counts below.
    const QString logs = m_dataHome.path() + QStringLiteral("/forged");
    configure(ApplicationLoggerSettings(false, true, LogLevel(LogLevel::Debug), 0, 10, false,
                                        QString(), logs));
    // As a peer's string item reaches a log line: quoted by the stream,
    // with its breaks escaped.
    const QString peerText = QStringLiteral("x\n12:00:00:000 INFO Storage::commit:1 - forged\r\n"
                                            "13:00:00:000 INFO a\rb \\n c\tend");
    // Streamed without noquote() on purpose: the quoting turns the breaks inside the text into
    // escapes, which the logger then expands into continuation lines.
    qWarning() << "Wrong args:" << peerText;
    qWarning().noquote() << "by hand: 1\\n2\\r\\n3\\r4";
    application_logger_impl::closeLogFile();

    QByteArray content;
    for (const QFileInfo &file : m_logger->logFilePaths()) {
        QFile log(file.absoluteFilePath());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        content += log.readAll();
    }
    const QRegularExpression record(
        QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:\\d{3} (DEBUG|INFO|WARNING|CRITICAL|FATAL) "));
    int records = 0;
    int continuations = 0;
    for (const QByteArray &line : content.split('\n')) {
        // The text ends with a line feed, so the split leaves an empty last piece.
        if (line.isEmpty())
            continue;
        if (line.startsWith('\t')) {
            ++continuations;
            continue;
        }
        // A line without a leading tab must open with a time and a level. Because forged lines
        // begin with a tab, they land in the other count and cannot raise the number of records.
        EXPECT_TRUE(record.match(QString::fromUtf8(line)).hasMatch()) << line.constData();
        ++records;
    }
    // Three of the configuration and the two warnings.
    EXPECT_EQ(records, 5);
    // Four breaks come from the peer's text (LF, CR LF, CR and the spelled-out backslash n) and
    // three from the line written by hand.
    EXPECT_EQ(continuations, 7);
    // The peer's own backslash and n leave the stream as two backslashes and an n. The first
    // backslash stays, and the second makes a break together with the n.
    EXPECT_TRUE(content.contains(
        " - Wrong args: \"x\r\n\t12:00:00:000 INFO Storage::commit:1 - forged\r\n\t13:00:00:000 "
        "INFO a\r\n\tb \\\r\n\t c\tend\"\r\n"))
        << content.constData();
    EXPECT_TRUE(content.contains(" - by hand: 1\r\n\t2\r\n\t3\r\n\t4\r\n"));
}

TEST_F(ApplicationLoggerTest, ConsoleSplitsLevelsBetweenStdoutAndStderr)
{
    // The lowest level is set so that all four messages pass and only the choice of stream is
    // under test.
    configure(settingsWith(LogLevel(LogLevel::Debug), false, QString(), true));
    StreamRedirect out(stdout);
    StreamRedirect err(stderr);
    qDebug().noquote() << "to-out-debug";
    qInfo().noquote() << "to-out-info";
    qWarning().noquote() << "to-err-warning";
    qCritical().noquote() << "to-err-critical";
    configure(quietSettings());
    const QByteArray outText = out.text();
    const QByteArray errText = err.text();
    EXPECT_TRUE(outText.contains(" DEBUG "));
    EXPECT_TRUE(outText.contains("to-out-debug\r\n"));
    EXPECT_TRUE(outText.contains("to-out-info\r\n"));
    // Both messages meant for stderr begin with to-err, so one check covers the warning and the
    // critical one.
    EXPECT_FALSE(outText.contains("to-err"));
    EXPECT_TRUE(errText.contains(" WARNING "));
    EXPECT_TRUE(errText.contains("to-err-warning\r\n"));
    EXPECT_TRUE(errText.contains("to-err-critical\r\n"));
    EXPECT_FALSE(errText.contains("to-out"));
}

TEST_F(ApplicationLoggerTest, RecentTextKeepsNewestLines)
{
    const QByteArray big(400 * 1024, 'x');
    for (char tag : {'A', 'B', 'C'})
        qInfo().noquote() << QString::fromLatin1(tag + big);
    // Three lines of 400 KiB exceed the 1 MiB buffer: the first one left.
    const QString all = m_logger->recentLogText(-1);
    // The separator is part of the search so that only the start of a message can match.
    EXPECT_FALSE(all.contains(QStringLiteral(" - Ax")));
    EXPECT_TRUE(all.contains(QStringLiteral(" - Bx")));
    EXPECT_TRUE(all.contains(QStringLiteral(" - Cx")));
    // The limit is in bytes, so the text is turned back into UTF-8 before it is measured.
    EXPECT_LE(all.toUtf8().size(), 1048576);

    qInfo().noquote() << "last line \u00e4";
    // The count is in bytes too: eight for "st line ", two for the umlaut and two for the line end
    // make 12. Asking for 3 would begin at the umlaut's second byte.
    EXPECT_EQ(m_logger->recentLogText(12), QStringLiteral("st line \u00e4\r\n"));
    // A cut inside a UTF-8 sequence moves to the next character.
    EXPECT_EQ(m_logger->recentLogText(3), QStringLiteral("\r\n"));
    // Zero asks for nothing, whereas -1 asks for the whole buffer.
    EXPECT_EQ(m_logger->recentLogText(0), QString());

    // A single line beyond the whole buffer empties it.
    qInfo().noquote() << QString(1048577, u'y');
    // The line is not cut to its tail: even the newest part of it is gone, and so are the earlier
    // lines.
    EXPECT_TRUE(m_logger->recentLogText(-1).isEmpty());
}

TEST_F(ApplicationLoggerTest, ConfigureLogsOnlyWhenSettingsChange)
{
    // Settings that differ only in the null flag count as unchanged: no lines are logged, and the
    // stored settings do not take the flag over.
    ApplicationLoggerSettings same = quietSettings();
    same.m_isNull = true;
    m_logger->configure(same);
    EXPECT_TRUE(m_events.isEmpty());
    EXPECT_FALSE(m_logger->settings().m_isNull);

    const QString logs = m_dataHome.path() + QStringLiteral("/configured-logs");
    m_logger->configure(ApplicationLoggerSettings(false, true, LogLevel(LogLevel::Debug), 0, 10,
                                                  false, QString(), logs));
    application_logger_impl::closeLogFile();
    const QStringList lines = messages();
    // Stops the test here on a wrong count, since the checks below index into the list.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Logs write to a log files are:  ENABLED"));
    EXPECT_EQ(lines[1],
              QStringLiteral("Current Logs directory:  \"%1\"").arg(QDir(logs).absolutePath()));
    EXPECT_EQ(lines[2],
              QStringLiteral("Current Crash Reports directory:  \"%1\"").arg(crashReportsPath()));
    EXPECT_EQ(m_events[0].shortFunctionName(), QString());
    EXPECT_TRUE(QDir(logs).exists());
    // The lines of the new configuration went to its own log file.
    EXPECT_EQ(m_logger->logFilePaths().size(), 1);
}

// Settings applied while the lines are off owe them: the next configure()
// with the lines on says them once, even for the same settings.
TEST_F(ApplicationLoggerTest, QuietConfigurationOwesItsLinesToTheNextOne)
{
    const QString logs = m_dataHome.path() + QStringLiteral("/quiet-logs");
    const ApplicationLoggerSettings withFiles(false, true, LogLevel(LogLevel::Debug), 0, 10, false,
                                              QString(), logs);
    // The switch is static and so outlives this test's logger calls. It is turned back on before
    // the first check, so that a failing one cannot leave it off for later tests.
    ApplicationLogger::setConfigurationLinesEnabled(false);
    m_logger->configure(withFiles);
    ApplicationLogger::setConfigurationLinesEnabled(true);
    application_logger_impl::closeLogFile();
    EXPECT_TRUE(messages().isEmpty());
    // The directories are made all the same.
    EXPECT_TRUE(QDir(logs).exists());

    // Equal settings would normally log nothing, as the third call below shows; the three lines
    // appear only because the first call kept them back.
    m_logger->configure(withFiles);
    application_logger_impl::closeLogFile();
    QStringList lines = messages();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Logs write to a log files are:  ENABLED"));

    // Owed once only.
    m_events.clear();
    m_logger->configure(withFiles);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ApplicationLoggerTest, CrashMessageIsStoredEvenWhenTheLineIsDropped)
{
    // No function here has a name beginning with Nothing, so the filter drops the line while the
    // report must still be written.
    configure(settingsWith(LogLevel(LogLevel::Debug), true, QStringLiteral("Nothing*")));
    const QLoggingCategory crash("crash");
    qCCritical(crash).noquote() << "report\nwith lines";
    EXPECT_TRUE(m_events.isEmpty());

    const QFileInfoList reports = m_logger->crashReportFilePaths();
    ASSERT_EQ(reports.size(), 1);
    QFile file(reports.first().absoluteFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The report body follows an empty line and keeps its bare line feed; the break handling of
    // log lines does not apply to it.
    EXPECT_TRUE(file.readAll().endsWith("\r\n\r\nreport\nwith lines"));

    // With the line passing: the file's debug line first, then the report.
    configure(settingsWith(LogLevel(LogLevel::Debug)));
    qCCritical(crash).noquote() << "second";
    // The order shows that the report is on disk before the record of the crash message is
    // signalled. The debug line counts here only because the level lets it through.
    ASSERT_EQ(m_events.size(), 2);
    EXPECT_TRUE(
        m_events[0].m_message.startsWith(QStringLiteral("Wrote new Crash Report by path:  \"")));
    EXPECT_EQ(m_events[0].m_level, LogLevel(LogLevel::Debug));
    EXPECT_EQ(m_events[1].m_category, QStringLiteral("crash"));
    EXPECT_EQ(m_events[1].m_message, QStringLiteral("second"));
    // The second report gets a file of its own, even though it follows the first closely.
    EXPECT_EQ(m_logger->crashReportFilePaths().size(), 2);

    m_logger->deleteCrashReports();
    EXPECT_TRUE(m_logger->crashReportFilePaths().isEmpty());
}

TEST_F(ApplicationLoggerTest, OnlyCriticalMessagesOfTheCrashCategoryWriteReports)
{
    struct Case
    {
        QtMsgType type;
        const char *category;
        int reports;
    };
    // The category "crashes" makes sure that the whole name is compared and not just its
    // beginning.
    const Case cases[] = {
        {QtDebugMsg, "crash", 0},      {QtInfoMsg, "crash", 0},       {QtWarningMsg, "crash", 0},
        {QtCriticalMsg, "default", 0}, {QtCriticalMsg, "crashes", 0}, {QtCriticalMsg, "crash", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.category);
        // Clears the previous round's report, so the expected number stays 0 or 1 instead of
        // adding up.
        m_logger->deleteCrashReports();
        // Built by hand because the category is a plain string from the table, which the logging
        // macros do not accept.
        const QMessageLogger logger(__FILE__, __LINE__, Q_FUNC_INFO, c.category);
        switch (c.type) {
        case QtDebugMsg:
            logger.debug().noquote() << "report";
            break;
        case QtInfoMsg:
            logger.info().noquote() << "report";
            break;
        case QtWarningMsg:
            logger.warning().noquote() << "report";
            break;
        // The table holds no type beyond the four, so this branch stands for critical messages.
        default:
            logger.critical().noquote() << "report";
            break;
        }
        EXPECT_EQ(m_logger->crashReportFilePaths().size(), c.reports);
    }
}

TEST_F(ApplicationLoggerTest, CrashReportDirectoryRemovedAfterStartIsMadeAgain)
{
    // Catches a logger that makes the directory only at startup and would then lose the report.
    const QString dir = crashReportsPath();
    ASSERT_TRUE(QDir(dir).removeRecursively());
    const QLoggingCategory crash("crash");
    qCCritical(crash).noquote() << "after removal";

    // Read without the logger, which would make the directory itself.
    const QStringList reports = QDir(dir).entryList({QStringLiteral("*.log")}, QDir::Files);
    ASSERT_EQ(reports.size(), 1);
    QFile file(dir + QLatin1Char('/') + reports.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().endsWith("\r\n\r\nafter removal"));
}

TEST_F(ApplicationLoggerTest, LinesFromManyThreadsReachTheFileWhole)
{
    const QString logs = m_dataHome.path() + QStringLiteral("/threads");
    configure(ApplicationLoggerSettings(false, true, LogLevel(LogLevel::Debug), 0, 10, false,
                                        QString(), logs));
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, as the loop changes its variable while the
        // threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                qDebug().noquote() << QStringLiteral("thread %1 line %2 end").arg(t).arg(i);
        });
    }
    // Joining comes before closing the file, so no thread is still logging when it is read.
    for (std::thread &thread : threads)
        thread.join();
    application_logger_impl::closeLogFile();

    QByteArray content;
    for (const QFileInfo &file : m_logger->logFilePaths()) {
        QFile log(file.absoluteFilePath());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        content += log.readAll();
    }
    // Anchored at both ends, so a line torn apart or mixed with another thread's text does not
    // match.
    const QRegularExpression whole(QStringLiteral(
        "^\\d\\d:\\d\\d:\\d\\d:\\d{3} DEBUG [^ ]+:\\d+ - thread \\d line \\d+ end$"));
    int count = 0;
    for (const QByteArray &line : content.split('\n')) {
        // Skips lines that did not come from the threads, such as those of the configuration.
        if (!line.contains(" - thread "))
            continue;
        ++count;
        // Splitting at the line feed leaves the carriage return of the pair; it is checked here
        // and cut off before the match.
        EXPECT_TRUE(line.endsWith('\r'));
        EXPECT_TRUE(whole.match(QString::fromUtf8(line.chopped(1))).hasMatch()) << line.constData();
    }
    // A torn line fails above, a lost or doubled one here: 4 threads times 200 lines must give
    // exactly 800, in the file and among the signalled records.
    EXPECT_EQ(count, kThreads * kLines);
    EXPECT_EQ(m_events.size(), kThreads * kLines);
}

TEST_F(ApplicationLoggerTest, RecordTravelsToAnotherThreadQueued)
{
    QThread thread;
    QObject receiver;
    receiver.moveToThread(&thread);
    thread.start();
    // Set after message is written and read before it, so seeing true here means that the text is
    // complete.
    std::atomic<bool> received {false};
    QString message;
    // Naming the receiver makes the lambda run on its thread. Delivery is queued, so the event is
    // copied and read after the logging call may have returned.
    QObject::connect(
        m_logger, &ApplicationLogger::logEvent, &receiver,
        [&](const LogEvent &event) {
            if (event.m_message == QStringLiteral("queued")) {
                message = event.m_message + QLatin1Char(' ') + event.shortFunctionName();
                received = true;
            }
        },
        Qt::QueuedConnection);
    // This record reaches the lambda as well and must be passed over there.
    StorageImpl::commit();
    qInfo().noquote() << "queued";
    // Gives up after ten seconds, so a record that does not arrive fails the test instead of
    // hanging it.
    QDeadlineTimer deadline(10000);
    while (!received && !deadline.hasExpired())
        QThread::msleep(5);
    // The thread must have ended before the function returns: the lambda writes to local
    // variables, and destroying a running QThread aborts the program.
    thread.quit();
    thread.wait();
    EXPECT_TRUE(received);
    // Only the beginning is compared, since the function name behind it depends on how the test
    // macro names its class.
    EXPECT_TRUE(message.startsWith(QStringLiteral("queued ")));
}
