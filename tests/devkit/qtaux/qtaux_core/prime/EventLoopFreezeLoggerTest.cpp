#include "prime/EventLoopFreezeLogger.h"

#include "LogCapture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class ThreadNameScope
{
public:
    explicit ThreadNameScope(const QString &name)
        : m_previous(QThread::currentThread()->objectName())
    {
        QThread::currentThread()->setObjectName(name);
    }
    ~ThreadNameScope() { QThread::currentThread()->setObjectName(m_previous); }

private:
    QString m_previous;
};

qint64 loggedDelay(const QString &message)
{
    static const QRegularExpression form(
        QStringLiteral("^Freeze for (\\d+) millis in \"FreezeTestThread\"$"));
    const QRegularExpressionMatch match = form.match(message);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// Log readers key on the source line of the warning.
class WarningLines
{
public:
    WarningLines() { m_previous = qInstallMessageHandler(handler); }
    ~WarningLines() { qInstallMessageHandler(m_previous); }
    static QList<int> &lines()
    {
        static QList<int> lines;
        return lines;
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &)
    {
        if (type == QtWarningMsg)
            lines().append(context.line);
    }

    QtMessageHandler m_previous = nullptr;
};

} // namespace

TEST(EventLoopFreezeLoggerTest, OnlyAGapBeyondTwoTicksIsLogged)
{
    ThreadNameScope name(QStringLiteral("FreezeTestThread"));
    LogCapture capture;
    EventLoopFreezeLogger logger;
    // The stalls are what is measured, so they are real sleeps of this
    // thread; the logger's own timer cannot run meanwhile.
    QThread::msleep(150);
    logger.onService();
    EXPECT_TRUE(capture.messages(QtWarningMsg).isEmpty());

    QThread::msleep(350);
    {
        WarningLines lines;
        WarningLines::lines().clear();
        logger.onService();
        EXPECT_EQ(WarningLines::lines(), QList<int> {31});
    }
    QThread::msleep(350);
    logger.onService();
    const QStringList warnings = capture.messages(QtWarningMsg);
    ASSERT_EQ(warnings.size(), 1);
    const qint64 delay = loggedDelay(warnings.first());
    EXPECT_GE(delay, 250) << warnings.first().toStdString();
    EXPECT_LT(delay, 400);
    EXPECT_TRUE(capture.entries().first().function.contains(QStringLiteral("onService")));
}

TEST(EventLoopFreezeLoggerTest, TickOfTheEventLoopReportsAStall)
{
    ThreadNameScope name(QStringLiteral("FreezeTestThread"));
    LogCapture capture;
    EventLoopFreezeLogger logger;
    QThread::msleep(400);
    QDeadlineTimer deadline(5000);
    while (capture.messages(QtWarningMsg).isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    const QStringList warnings = capture.messages(QtWarningMsg);
    ASSERT_FALSE(warnings.isEmpty());
    EXPECT_GE(loggedDelay(warnings.first()), 200) << warnings.first().toStdString();
}
