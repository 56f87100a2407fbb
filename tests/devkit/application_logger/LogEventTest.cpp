/*
 * Checks how a log event becomes one line of UTF-8 text and which values the logger's settings end
 * up with. An event takes a full function signature, a level and a UTC time; the tests follow
 * these through the shortening of the signature to the finished line. Expected times are formatted
 * by Qt in the machine's own zone, so the results do not depend on where the tests run. The
 * settings tests cover the null object, the defaults, the limits on size and count, and what
 * equality compares.
 */
#include "LogEvent.h"
#include "ApplicationLoggerSettings.h"

#include "LogCapture.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Supplies a signature as the compiler in use really writes it, next to the fixed texts in the
// table. The unnamed namespace around it must not show up in the short name.
struct SignatureProbe
{
    static QString shortName()
    {
        return LogEvent::shortFunctionNameOf(QString::fromUtf8(Q_FUNC_INFO));
    }
};

QString localTimeText(qint64 utcMillis)
{
    return QDateTime::fromMSecsSinceEpoch(utcMillis).toLocalTime().toString(
        QStringLiteral("hh:mm:ss:zzz"));
}

LogEvent eventWith(LogLevel level, const QString &function, int line, const QString &message,
                   qint64 time = 1742306529381)
{
    return LogEvent(level, QStringLiteral("default"), QStringLiteral("src/x.cpp"), function, line,
                    message, time);
}

} // namespace

TEST(LogEventTest, ShortFunctionNameCutsSignatureToLastTwoScopeParts)
{
    struct Case
    {
        const char *signature;
        const char *shortName;
    };
    // Return types, calling conventions, argument lists and "[with ...]" notes go, and a lambda
    // counts as the function around it. "ns::Foo::run<int>(int)::<lambda()>" loses the lambda, the
    // arguments and the function's template arguments, then keeps the last two scope parts,
    // "Foo::run". Template arguments of a class stay, and a "::" inside them does not split the
    // name. The signs in operator>, operator-> and operator< must not be taken for brackets.
    const Case cases[] = {
        {"void Foo::bar(int)", "Foo::bar"},
        {"void __thiscall Foo::bar(int)", "Foo::bar"},
        {"static int ExecutionMonitor::execute(const std::function<void()>&)",
         "ExecutionMonitor::execute"},
        {"virtual QString application_logger_impl::ApplicationLoggerImpl::recentLogText(int) const",
         "ApplicationLoggerImpl::recentLogText"},
        {"void {anonymous}::Helper::run()", "Helper::run"},
        {"QList<int> Store<std::map<int, int> >::items() const &",
         "Store<std::map<int, int> >::items"},
        {"T Limits::max(T, T) [with T = int]", "Limits::max"},
        {"main(int, char**)::<lambda()>", "main"},
        {"ns::Foo::run<int>(int)::<lambda()>", "Foo::run"},
        {"ns::Foo::bar()::<lambda()>::<lambda()>", "Foo::bar"},
        {"static void Tm<N>::run() [with int N = 3]", "Tm<N>::run"},
        {"bool ns::Foo::operator>(int)", "Foo::operator>"},
        {"ns::Foo* ns::Foo::operator->()", "Foo::operator->"},
        {"bool Foo::operator<(const Foo&) const", "Foo::operator<"},
        {"Foo::operator bool() const", "Foo::operator bool"},
        {"int main(int, char**)", "main"},
        {"static void (* ns::Foo::handler())(int)", "Foo::handler"},
        {"void (anonymous namespace)::Foo::operator()()", "Foo::operator()"},
        {"main", "main"},
        {"", ""},
        {"void __cdecl execution_monitor_impl::ExecutionMonitorImpl::onUnhandledException(const "
         "class QString &,void *)",
         "ExecutionMonitorImpl::onUnhandledException"},
        {"int __cdecl ExecutionMonitor::execute(const class std::function<void __cdecl(void)> &)",
         "ExecutionMonitor::execute"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.signature);
        EXPECT_EQ(LogEvent::shortFunctionNameOf(QString::fromUtf8(c.signature)),
                  QString::fromUtf8(c.shortName));
    }
    EXPECT_EQ(SignatureProbe::shortName(), QStringLiteral("SignatureProbe::shortName"));
}

TEST(LogEventTest, FormattedLineHasTimeLevelPlaceAndMessage)
{
    const qint64 time = 1742306529381;
    const LogEvent event = eventWith(
        LogLevel(LogLevel::Warning), QStringLiteral("void EventLoopFreezeLogger::onService()"), 31,
        QStringLiteral("Freeze for 250 millis in \"MainThread\""), time);
    EXPECT_EQ(
        event.formattedLine(),
        (localTimeText(time)
         + QStringLiteral(" WARNING EventLoopFreezeLogger::onService:31 - Freeze for 250 millis in "
                          "\"MainThread\""))
            .toUtf8());
    // Zone offsets are whole seconds, so the last three digits of the time in milliseconds show up
    // unchanged in any zone.
    EXPECT_TRUE(localTimeText(time).endsWith(QStringLiteral(":381")));

    const LogEvent withoutPlace
        = eventWith(LogLevel(LogLevel::Info), QString(), 0,
                    QStringLiteral("Logs write to a log files are:  ENABLED"), time);
    EXPECT_EQ(
        withoutPlace.formattedLine(),
        (localTimeText(time) + QStringLiteral(" INFO :0 - Logs write to a log files are:  ENABLED"))
            .toUtf8());
}

TEST(LogEventTest, FormattedLineNamesEveryLevelRemovesPreMarksAndKeepsUtf8)
{
    const char *names[] = {"FATAL", "CRITICAL", "WARNING", "INFO", "DEBUG"};
    // The numeric levels run from 0 for the most severe to 4 for the least, in the order of the
    // names above.
    for (int level = 0; level <= 4; ++level) {
        const QByteArray line
            = eventWith(LogLevel(level), QStringLiteral("f"), 1, QStringLiteral("m"))
                  .formattedLine();
        // The time, as in "14:02:09:381", has 12 characters and a space follows, so the level name
        // starts at index 13.
        EXPECT_EQ(line.mid(13), QByteArray(names[level]) + " f:1 - m");
    }

    // The marks are removed one by one, not as pairs: the last [pre] has no closing mark and goes
    // too. The two characters after it must come out as two and three UTF-8 bytes.
    const LogEvent marked = eventWith(LogLevel(LogLevel::Info), QStringLiteral("f"), 2,
                                      QStringLiteral("[pre]a[/pre]b[pre]\u00e4\u20ac"));
    EXPECT_EQ(marked.formattedLine().mid(13), QByteArray("INFO f:2 - ab\xc3\xa4\xe2\x82\xac"));
    // Cached: the same bytes again, and copies carry them.
    const LogEvent copy = marked;
    EXPECT_EQ(copy.formattedLine(), marked.formattedLine());
}

TEST(LogEventTest, NullRecordAndLevelNames)
{
    const LogEvent null;
    EXPECT_TRUE(null.m_isNull);
    // A null event carries level 0, which is Fatal, so the level alone does not tell it from a
    // real fatal event; the null flag does.
    EXPECT_EQ(null.m_level, LogLevel(LogLevel::Fatal));
    EXPECT_EQ(null.m_line, 0);
    EXPECT_EQ(null.m_timeUtcMillis, 0);

    EXPECT_EQ(LogLevel(LogLevel::Critical).name(), QStringLiteral("Critical"));
    EXPECT_EQ(LogLevel(LogLevel::Debug).name(), QStringLiteral("Debug"));

    // Has to exist before name() is called, because the call itself logs the complaint. An unknown
    // level is named by its number instead of failing.
    LogCapture capture;
    EXPECT_EQ(LogLevel(7).name(), QStringLiteral("7"));
    EXPECT_TRUE(capture.contains(QStringLiteral("Unexpected m_value: 7")));
}

TEST(ApplicationLoggerSettingsTest, NullDefaultAndClampedValues)
{
    const ApplicationLoggerSettings null;
    // The null object is not passed through the limits: its file size stays 0, while a 0 given to
    // the full constructor below becomes 1048576.
    EXPECT_TRUE(null.m_isNull);
    EXPECT_FALSE(null.m_consoleOutputEnabled);
    EXPECT_EQ(null.m_logLevel, LogLevel(LogLevel::Critical));
    EXPECT_EQ(null.m_maxLogFileSize, 0);

    const ApplicationLoggerSettings defaults = ApplicationLoggerSettings::defaultSettings();
    EXPECT_FALSE(defaults.m_isNull);
    EXPECT_TRUE(defaults.m_consoleOutputEnabled);
    EXPECT_TRUE(defaults.m_fileOutputEnabled);
    EXPECT_EQ(defaults.m_logLevel, LogLevel(LogLevel::Debug));
    EXPECT_EQ(defaults.m_maxLogFileSize, 1048576);
    EXPECT_EQ(defaults.m_maxLogFilesCount, 10);

    struct Case
    {
        qint64 size;
        int count;
        qint64 expectedSize;
        int expectedCount;
    };
    // Sizes are held between 1048576 and 1073741824 bytes and counts between 1 and 1024. So 2 to
    // the power of 40 drops to 1073741824 and 5000 files to 1024, -1 rises to the lower limits,
    // and 5000000 with 50 passes unchanged.
    const Case cases[] = {
        {0, 0, 1048576, 1},
        {5000000, 50, 5000000, 50},
        {qint64(1) << 40, 5000, 1073741824, 1024},
        {-1, -1, 1048576, 1},
    };
    for (const Case &c : cases) {
        const ApplicationLoggerSettings settings(true, false, LogLevel(LogLevel::Info), c.size,
                                                 c.count, false, QString(), QString());
        EXPECT_EQ(settings.m_maxLogFileSize, c.expectedSize);
        EXPECT_EQ(settings.m_maxLogFilesCount, c.expectedCount);
    }

    // Equality ignores only the null flag.
    ApplicationLoggerSettings same = defaults;
    same.m_isNull = true;
    EXPECT_EQ(same, defaults);
    ApplicationLoggerSettings other = defaults;
    other.m_filter = QStringLiteral("x");
    EXPECT_NE(other, defaults);
}
