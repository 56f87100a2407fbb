// The crash path's writer must leave exactly what the message handler leaves
// for a critical message of the category "crash": the same report file, the
// same announcement and report lines, passing the same settings.

#include "CrashReportWriter.h"
#include "LoggerTestFixture.h"
#include "impl/LocalTimeText.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QTimeZone>

#include <functional>

namespace {

// Both paths report under this signature and line, so their log lines carry the same place. The
// line shows the shortened form, "Reporter::onReport:15".
const char kFunction[] = "static void Reporter::onReport(const QString&)";
constexpr int kLine = 15;

// What one report left behind. The path and the report text stay empty unless exactly one new
// report file appeared during the call.
struct Outputs
{
    QByteArray out;
    QByteArray err;
    QByteArray logFile;
    QString reportPath;
    QByteArray report;
};

// A file that cannot be opened reads as empty, so a test has to check that a report is not empty
// before comparing it; two missing reports would compare equal.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList reportNames(const QString &dir)
{
    return QDir(dir).entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
}

// Lines begin with the time of day; the rest must match byte for byte.
QByteArray withoutTimes(QByteArray lines, const QString &reportPath)
{
    // The two reports being compared lie in files of different names, and the announcement line
    // quotes the path, so the path has to become a fixed word first.
    lines.replace(reportPath.toUtf8(), "<report>");
    // A time counts only at the start of the text or right after a CRLF, so digits inside a
    // message, or after a bare line feed in it, stay. The captured line break is put back:
    // "14:02:09:381 INFO f:1 - m" becomes "INFO f:1 - m".
    static const QRegularExpression time(QStringLiteral("(^|\r\n)\\d\\d:\\d\\d:\\d\\d:\\d{3} "));
    return QString::fromUtf8(lines).replace(time, QStringLiteral("\\1")).toUtf8();
}

QByteArray withoutTimestamp(const QByteArray &report)
{
    // The two reports may fall into different seconds. The match stops at the first carriage
    // return and takes the line's CRLF with it, so the other header lines stay comparable.
    static const QRegularExpression timestamp(QStringLiteral("Timestamp: [^\r]*\r\n"));
    return QString::fromUtf8(report).replace(timestamp, QString()).toUtf8();
}

class CrashReportWriterTest : public LoggerTestFixture
{
protected:
    void SetUp() override
    {
        LoggerTestFixture::SetUp();
        // Asked once: the logger makes the directory whenever it is asked.
        m_reportsDir = crashReportsPath();
    }

    QString logsPath() const { return m_dataHome.path() + QStringLiteral("/logs"); }

    // A null filter, the default, leaves filtering off, while any non-null text turns it on. The
    // size of 0 is raised by the settings class to its minimum of 1048576 bytes, far more than
    // these tests write.
    ApplicationLoggerSettings settings(bool console, bool file, LogLevel level,
                                       const QString &filter = QString()) const
    {
        return ApplicationLoggerSettings(console, file, level, 0, 10, !filter.isNull(), filter,
                                         logsPath());
    }

    // Joins the log files in the logger's order. capture() cuts off the old length to get what is
    // new, which holds as long as existing text only grows at its end.
    QByteArray logFileText() const
    {
        QByteArray text;
        for (const QFileInfo &file : m_logger->logFilePaths())
            text += readAll(file.absoluteFilePath());
        return text;
    }

    // Finds the effect of one call by difference: report names and log length are taken before it
    // and compared after it. Only the call itself runs under the redirects; their texts are read
    // inside the block, while the redirect objects still exist.
    Outputs capture(const std::function<void()> &report)
    {
        Outputs outputs;
        const QStringList before = reportNames(m_reportsDir);
        const QByteArray logBefore = logFileText();
        {
            StreamRedirect out(stdout);
            StreamRedirect err(stderr);
            report();
            outputs.out = out.text();
            outputs.err = err.text();
        }
        outputs.logFile = logFileText().mid(logBefore.size());
        // What remains after removing the earlier names is what the call created. With none or
        // several left, no path is chosen and the report stays empty, which the tests see as a
        // failure.
        QStringList added = reportNames(m_reportsDir);
        for (const QString &name : before)
            added.removeAll(name);
        if (added.size() == 1) {
            outputs.reportPath = m_reportsDir + QLatin1Char('/') + added.first();
            outputs.report = readAll(outputs.reportPath);
        }
        return outputs;
    }

    // Kept as text so that a test can remove the directory and still look at its place without
    // asking the logger, which would make it again.
    QString m_reportsDir;
};

// The reference path: an ordinary critical message. noquote() matters, as Qt would otherwise put
// the text in quotes and escape it, and the bytes would no longer match.
void logThroughHandler(const QByteArray &text)
{
    QMessageLogger(__FILE__, kLine, kFunction, "crash").critical().noquote()
        << QString::fromUtf8(text);
}

// store() fills the report that log() then announces, so the order is fixed. A failed assertion
// leaves only this helper: log() is skipped, the calling test goes on and finds empty outputs.
void storeAndLog(const QByteArray &text)
{
    CrashReportWriter::StoredReport report;
    ASSERT_TRUE(CrashReportWriter::store(text.constData(), size_t(text.size()), &report));
    CrashReportWriter::log(&report, text.constData(), size_t(text.size()));
}

// Accepts the texts Qt gives for any second between the two instants.
bool isQtTextOfSecondBetween(const QString &text, const QDateTime &from, const QDateTime &to,
                             const std::function<QString(const QDateTime &)> &format)
{
    // The margin of a second on both sides is needed because the steps keep the milliseconds of
    // the start. From 12:00:00.900 to 12:00:02.100, plain steps would try :00 and :01 and miss
    // :02; with the margin :59, :00, :01 and :02 are tried.
    for (QDateTime second = from.addSecs(-1); second <= to.addSecs(1); second = second.addSecs(1)) {
        if (format(second) == text)
            return true;
    }
    return false;
}

} // namespace

TEST_F(CrashReportWriterTest, StoresAndLogsWhatTheMessageHandlerDoes)
{
    configure(settings(true, true, LogLevel(LogLevel::Debug)));
    CrashReportWriter::prepare(kFunction, kLine);
    // A line of its own first, so that the log file is open.
    qInfo().noquote() << "start";
    // Each part is something a writer could alter: blank lines, quotes, backslash sequences
    // written out as characters, marks that log lines drop, and a letter of two UTF-8 bytes.
    const QByteArray text = "Unable to continue:\n\n\"quoted\" \\n escaped\\r\\n [pre]kept[/pre] "
                            "\xc3\xa4 end\n\nSorry.";

    // The two instants enclose both captures, so they bound the time stamps checked below.
    const QDateTime from = QDateTime::currentDateTime();
    const Outputs expected = capture([&] { logThroughHandler(text); });
    const Outputs written = capture([&] { storeAndLog(text); });
    const QDateTime to = QDateTime::currentDateTime();

    // Without these two checks, a pair of missing reports would pass the comparison that follows.
    ASSERT_FALSE(expected.report.isEmpty());
    ASSERT_FALSE(written.report.isEmpty());
    EXPECT_EQ(withoutTimestamp(written.report), withoutTimestamp(expected.report));
    // A blank line ends the header. The body after it must be the raw text, with its bare line
    // feeds and its [pre] marks still there.
    EXPECT_TRUE(written.report.endsWith("\r\n\r\n" + text));

    const QString name = QFileInfo(written.reportPath).fileName();
    EXPECT_TRUE(application_logger_impl::isCrashReportFileName(name)) << name.toStdString();
    // "crash-" takes 6 characters and the stamp 19, as in "04-03-2025-09-05-01". Anything a name
    // holds after the stamp is left out of the comparison.
    EXPECT_TRUE(isQtTextOfSecondBetween(name.mid(6, 19), from, to, [](const QDateTime &time) {
        return time.toString(QStringLiteral("dd-MM-yyyy-hh-mm-ss"));
    })) << name.toStdString();
    const QString timestamp = QString::fromUtf8(written.report)
                                  .section(QStringLiteral("Timestamp: "), 1)
                                  .section(QStringLiteral("\r\n"), 0, 0);
    EXPECT_TRUE(isQtTextOfSecondBetween(timestamp, from, to, [](const QDateTime &time) {
        return time.toString(Qt::TextDate);
    })) << timestamp.toStdString();

    // The announcement goes out with the debug lines, the report with the
    // critical ones, and both to the log file.
    EXPECT_FALSE(expected.out.isEmpty());
    EXPECT_FALSE(expected.err.isEmpty());
    EXPECT_EQ(withoutTimes(written.out, written.reportPath),
              withoutTimes(expected.out, expected.reportPath));
    EXPECT_EQ(withoutTimes(written.err, written.reportPath),
              withoutTimes(expected.err, expected.reportPath));
    EXPECT_EQ(withoutTimes(written.logFile, written.reportPath),
              withoutTimes(expected.logFile, expected.reportPath));
    // Compared with the times left in, so the file must get the very bytes the console got, and
    // the announcement must come before the report line.
    EXPECT_EQ(written.logFile, written.out + written.err);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:\\d{3} CRITICAL "
                                                  "Reporter::onReport:15 - Unable"))
                    .match(QString::fromUtf8(written.err))
                    .hasMatch())
        << written.err.constData();
}

TEST_F(CrashReportWriterTest, LinesPassAsTheSettingsInForceLetThem)
{
    struct Case
    {
        const char *name;
        ApplicationLoggerSettings settings;
        bool announced;
        bool reported;
    };
    // The announcement is a debug line from another function than the reporter's. So the critical
    // level and the "Reporter::*" filter both stop it while the report line passes, and a filter
    // that matches neither stops both.
    const Case cases[] = {
        {"everything", settings(true, true, LogLevel(LogLevel::Debug)), true, true},
        {"critical only", settings(true, true, LogLevel(LogLevel::Critical)), false, true},
        {"filter on the reporter",
         settings(true, true, LogLevel(LogLevel::Debug), QStringLiteral("Reporter::*")), false,
         true},
        {"filter on nothing",
         settings(true, true, LogLevel(LogLevel::Debug), QStringLiteral("Nothing*")), false, false},
        {"file only", settings(false, true, LogLevel(LogLevel::Debug)), true, true},
        {"console only", settings(true, false, LogLevel(LogLevel::Debug)), true, true},
    };
    // Prepared once, before any of the settings below are applied, so the writer must follow
    // settings that change afterwards.
    CrashReportWriter::prepare(kFunction, kLine);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        configure(c.settings);
        // A critical line passes the level of each case, where an info line would be dropped by
        // "critical only". It goes out before the captures so that it is not counted in them.
        qCritical().noquote() << "open the log file";
        const QByteArray text = "report text";
        const Outputs expected = capture([&] { logThroughHandler(text); });
        const Outputs written = capture([&] { storeAndLog(text); });

        // The report is stored whatever the lines do.
        EXPECT_FALSE(written.report.isEmpty());
        // Console and file are joined so that the cases with only one of them can share the same
        // two checks. Which stream got which line is compared with the handler below.
        const QByteArray all = written.out + written.err + written.logFile;
        EXPECT_EQ(all.contains("Wrote new Crash Report by path:"), c.announced);
        EXPECT_EQ(all.contains(" - report text"), c.reported);
        EXPECT_EQ(withoutTimes(written.out, written.reportPath),
                  withoutTimes(expected.out, expected.reportPath));
        EXPECT_EQ(withoutTimes(written.err, written.reportPath),
                  withoutTimes(expected.err, expected.reportPath));
        EXPECT_EQ(withoutTimes(written.logFile, written.reportPath),
                  withoutTimes(expected.logFile, expected.reportPath));
    }
}

TEST_F(CrashReportWriterTest, DirectoryIsMadeAgainAndWithoutOneTheLineStillGoesOut)
{
    configure(settings(false, true, LogLevel(LogLevel::Debug)));
    CrashReportWriter::prepare(kFunction, kLine);
    qInfo().noquote() << "start";
    const QString dir = m_reportsDir;
    // Removed after prepare(), so the writer cannot rely on the directory it found then. capture()
    // lists a missing directory as empty, and the remade report counts as the one new file.
    ASSERT_TRUE(QDir(dir).removeRecursively());
    const Outputs remade = capture([] { storeAndLog("after removal"); });
    EXPECT_TRUE(remade.report.endsWith("\r\n\r\nafter removal"));

    // A file where the directory should be: nothing can be stored, but the
    // text still reaches the log.
    ASSERT_TRUE(QDir(dir).removeRecursively());
    QFile blocker(dir);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray text = "nowhere to go";
    CrashReportWriter::StoredReport report;
    EXPECT_FALSE(CrashReportWriter::store(text.constData(), size_t(text.size()), &report));
    const QByteArray logBefore = logFileText();
    // A null report stands for one that could not be stored: the announcement is left out and only
    // the text is logged. storeAndLog() cannot be used here, since it asserts that storing works.
    CrashReportWriter::log(nullptr, text.constData(), size_t(text.size()));
    const QByteArray lines = logFileText().mid(logBefore.size());
    EXPECT_FALSE(lines.contains("Wrote new Crash Report"));
    EXPECT_TRUE(lines.endsWith(" CRITICAL Reporter::onReport:15 - nowhere to go\r\n"))
        << lines.constData();
    QFile::remove(dir);
}

TEST(LocalTimeTextTest, MatchesQtsTextsOfTheSameInstant)
{
    struct Case
    {
        const char *utc;
        int offsetSeconds;
    };
    // The offsets move several instants across a day, month or year: 23:30:00.999 on 29 February
    // plus 1800 seconds is 00:00:00.999 on 1 March, and the start of 1970 minus 3600 seconds lies
    // before the epoch. 2100 is not a leap year, 2000 is.
    const Case cases[] = {
        {"2025-03-04T09:05:01.007Z", 0},      {"2025-03-18T14:02:09.381Z", 3600},
        {"2024-02-29T23:30:00.999Z", 1800},   {"2024-12-31T23:59:59.500Z", 7200},
        {"2025-01-01T00:00:00.000Z", -18000}, {"2000-02-29T12:00:00.000Z", 0},
        {"1970-01-01T00:00:00.000Z", -3600},  {"2100-03-01T00:00:00.000Z", 19800},
        {"2025-06-15T05:45:00.120Z", -34200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.utc);
        const QDateTime utc = QDateTime::fromString(QString::fromLatin1(c.utc), Qt::ISODateWithMs);
        ASSERT_TRUE(utc.isValid());
        const QDateTime local = utc.toOffsetFromUtc(c.offsetSeconds);
        // Qt names the offset after the text of a time that is not local.
        const QString qtText = local.toString(Qt::TextDate).section(QStringLiteral(" GMT"), 0, 0);
        const application_logger_impl::LocalTimeText time(utc.toMSecsSinceEpoch(), c.offsetSeconds);

        char text[application_logger_impl::LocalTimeText::kMaxTextDateSize];
        // The text date varies in length, as the day has one or two digits, so the returned size
        // is used. The file stamp and line time below fill their buffers exactly and are read by
        // sizeof, with no terminator.
        EXPECT_EQ(QString::fromLatin1(text, qsizetype(time.writeTextDate(text))), qtText);
        char stamp[application_logger_impl::LocalTimeText::kFileStampSize];
        time.writeFileStamp(stamp);
        EXPECT_EQ(QString::fromLatin1(stamp, sizeof(stamp)),
                  local.toString(QStringLiteral("dd-MM-yyyy-hh-mm-ss")));
        char lineTime[application_logger_impl::LocalTimeText::kLineTimeSize];
        time.writeLineTime(lineTime);
        EXPECT_EQ(QString::fromLatin1(lineTime, sizeof(lineTime)),
                  local.toString(QStringLiteral("hh:mm:ss:zzz")));
    }
}
