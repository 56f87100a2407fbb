#include "WaitUntil.h"
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>

#include "LogCapture.h"
#include "file_hash_calculator/FileHashCalculator.h"
#include "file_hash_calculator/impl/FileHashCalculatorTask.h"
#include "file_hash_calculator/impl/SynchronizedTaskList.h"
#include "file_hash_calculator/impl/TaskCarousel.h"
#include "misc/FileUtil.h"

using qtaux_core_file_hash_calculator_impl::FileHashCalculatorTask;
using qtaux_core_file_hash_calculator_impl::SynchronizedTaskList;
using qtaux_core_file_hash_calculator_impl::TaskCarousel;

namespace {

constexpr qint64 kMiB = 1024 * 1024;

QByteArray patternBytes(qint64 size, int seed = 0)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = 2463534242u + seed;
    for (qint64 i = 0; i < size; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes[i] = char(state);
    }
    return bytes;
}

struct HashRun
{
    FileHashCalculatorError error;
    QByteArray result;
    QList<std::pair<qlonglong, qlonglong>> progress;
    int finishedCount = 0;
};

HashRun hash(QCryptographicHash::Algorithm algorithm, const QString &path, qlonglong start,
             qlonglong end)
{
    HashRun run;
    FileHashCalculator calculator(algorithm, path, start, end);
    QObject::connect(&calculator, &FileHashCalculator::progress,
                     [&run](qlonglong done, qlonglong total) {
                         run.progress.append({done, total});
                     });
    QObject::connect(&calculator, &FileHashCalculator::finished, [&] {
        ++run.finishedCount;
        run.error = calculator.error();
        run.result = calculator.result();
    });
    calculator.start();
    EXPECT_TRUE(waitUntil([&] { return run.finishedCount > 0; }));
    return run;
}

// A task served by hand on this thread, one step per call.
struct SteppedTask
{
    SteppedTask(const QString &path, qlonglong start = 0, qlonglong end = -1)
        : task(std::make_unique<FileHashCalculatorTask>(QCryptographicHash::Sha1, path, start, end,
                                                        nullptr))
    {
        QObject::connect(task.get(), &FileHashCalculatorTask::finished,
                         [this](int code, const QByteArray &bytes) {
                             error = code;
                             result = bytes;
                             ++finishedCount;
                         });
    }
    // Steps until the task finishes; the number of steps taken.
    int runToEnd(int limit = 1000)
    {
        int steps = 0;
        while (!task->isFinished() && steps < limit) {
            task->onService();
            ++steps;
        }
        return steps;
    }

    std::unique_ptr<FileHashCalculatorTask> task;
    int error = -1;
    QByteArray result;
    int finishedCount = 0;
};

class FileHashCalculatorTest : public ::testing::Test
{
protected:
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(FileUtil::writeAll(path, bytes));
        return path;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FileHashCalculatorTest, WholeFilesAndRangesMatchQCryptographicHash)
{
    struct Case
    {
        const char *name;
        qint64 size;
        qlonglong start;
        qlonglong end;
        QCryptographicHash::Algorithm algorithm;
    };
    const Case cases[] = {
        {"empty", 0, 0, -1, QCryptographicHash::Sha1},
        {"one byte", 1, 0, -1, QCryptographicHash::Sha1},
        {"exactly one chunk", kMiB, 0, -1, QCryptographicHash::Sha1},
        {"one chunk and a byte", kMiB + 1, 0, -1, QCryptographicHash::Sha1},
        {"several chunks", 3 * kMiB + 123, 0, -1, QCryptographicHash::Sha1},
        {"several chunks, sha256", 3 * kMiB + 123, 0, -1, QCryptographicHash::Sha256},
        {"inner range", 3 * kMiB, 1000, 2 * kMiB + 17, QCryptographicHash::Sha1},
        {"empty range at the end", 5000, 5000, 5000, QCryptographicHash::Sha1},
        {"range to the end", 5000, 4000, -1, QCryptographicHash::Md5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = patternBytes(c.size);
        const QString path = writeFile(QStringLiteral("file.bin"), bytes);
        const qlonglong end = c.end == -1 ? c.size : c.end;
        const HashRun run = hash(c.algorithm, path, c.start, c.end);
        EXPECT_EQ(run.finishedCount, 1);
        EXPECT_EQ(run.error, FileHashCalculatorError(FileHashCalculatorError::NoError));
        EXPECT_EQ(run.result,
                  QCryptographicHash::hash(bytes.mid(c.start, end - c.start), c.algorithm));
        // The last progress carries the absolute position and the file size.
        ASSERT_FALSE(run.progress.isEmpty());
        EXPECT_EQ(run.progress.last(), (std::pair<qlonglong, qlonglong>(end, c.size)));
    }
}

TEST_F(FileHashCalculatorTest, EmptyFileFinishesAtFirstStep)
{
    const QString path = writeFile(QStringLiteral("empty"), QByteArray());
    SteppedTask stepped(path);
    EXPECT_EQ(stepped.runToEnd(), 1);
    EXPECT_EQ(stepped.error, FileHashCalculatorError::NoError);
    EXPECT_EQ(stepped.result, QCryptographicHash::hash(QByteArray(), QCryptographicHash::Sha1));

    const HashRun run = hash(QCryptographicHash::Sha1, path, 0, -1);
    EXPECT_EQ(run.progress, (QList<std::pair<qlonglong, qlonglong>> {{0, 0}}));
}

TEST_F(FileHashCalculatorTest, ChunksPerStep)
{
    const QByteArray bytes = patternBytes(3 * kMiB);
    const QString path = writeFile(QStringLiteral("three"), bytes);
    SteppedTask stepped(path);
    EXPECT_EQ(stepped.runToEnd(), 3);
    EXPECT_EQ(stepped.finishedCount, 1);
    EXPECT_EQ(stepped.result, QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
    // A finished task stays finished.
    stepped.task->onService();
    EXPECT_EQ(stepped.finishedCount, 1);
}

TEST_F(FileHashCalculatorTest, MissingFilesAndBadRanges)
{
    const QString path = writeFile(QStringLiteral("small"), patternBytes(100));
    struct Case
    {
        const char *name;
        QString path;
        qlonglong start;
        qlonglong end;
        FileHashCalculatorError::Value error;
        const char *log;
    };
    const Case cases[] = {
        {"missing", m_dir.filePath(QStringLiteral("missing")), 0, -1,
         FileHashCalculatorError::NoSuchFileError, nullptr},
        {"directory", m_dir.path(), 0, -1, FileHashCalculatorError::NoSuchFileError, nullptr},
        {"start beyond size", path, 101, -1, FileHashCalculatorError::RangeIsOutOfBoundsError,
         "Invalid m_startPos= 101 ; m_fileSize= 100"},
        {"negative start", path, -1, -1, FileHashCalculatorError::RangeIsOutOfBoundsError,
         "Invalid m_startPos= -1 ; m_fileSize= 100"},
        {"end beyond size", path, 0, 101, FileHashCalculatorError::RangeIsOutOfBoundsError,
         "Invalid m_endPos= 101 ; m_startPos= 0 , m_fileSize= 100"},
        {"end before start", path, 50, 40, FileHashCalculatorError::RangeIsOutOfBoundsError,
         "Invalid m_endPos= 40 ; m_startPos= 50 , m_fileSize= 100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const HashRun run = hash(QCryptographicHash::Sha1, c.path, c.start, c.end);
        EXPECT_EQ(run.error, FileHashCalculatorError(c.error));
        EXPECT_TRUE(run.result.isEmpty());
        if (c.log)
            EXPECT_TRUE(log.contains(QString::fromLatin1(c.log)))
                << log.messages().join('\n').toStdString();
        else
            EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
    }
}

TEST_F(FileHashCalculatorTest, FileChangedBetweenSteps)
{
    const QByteArray bytes = patternBytes(3 * kMiB);
    {
        SCOPED_TRACE("appended");
        const QString path = writeFile(QStringLiteral("appended"), bytes);
        SteppedTask stepped(path);
        stepped.task->onService();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("more");
        file.close();
        stepped.runToEnd();
        EXPECT_EQ(stepped.error, FileHashCalculatorError::FileModifiedDuringProcessingError);
        EXPECT_TRUE(stepped.result.isEmpty());
    }
    {
        SCOPED_TRACE("touched");
        const QString path = writeFile(QStringLiteral("touched"), bytes);
        SteppedTask stepped(path);
        stepped.task->onService();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QFileInfo(path).lastModified().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
        file.close();
        stepped.runToEnd();
        EXPECT_EQ(stepped.error, FileHashCalculatorError::FileModifiedDuringProcessingError);
    }
    {
        SCOPED_TRACE("deleted");
        const QString path = writeFile(QStringLiteral("deleted"), bytes);
        SteppedTask stepped(path);
        stepped.task->onService();
        ASSERT_TRUE(QFile::remove(path));
        stepped.runToEnd();
        EXPECT_EQ(stepped.error, FileHashCalculatorError::FileDeletedDuringProcessingError);
    }
    {
        SCOPED_TRACE("interrupted");
        const QString path = writeFile(QStringLiteral("interrupted"), bytes);
        SteppedTask stepped(path);
        stepped.task->onService();
        stepped.task->requestInterruption();
        EXPECT_EQ(stepped.runToEnd(), 1);
        EXPECT_EQ(stepped.error, FileHashCalculatorError::InterruptedError);
        EXPECT_TRUE(stepped.result.isEmpty());
    }
}

TEST_F(FileHashCalculatorTest, ShortReadEndsWithReadError)
{
    // Sysfs attributes claim 4096 bytes and deliver a few: the read comes up
    // short before the end, which must end the task instead of looping.
    const QString path = QStringLiteral("/sys/devices/system/cpu/online");
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != 4096)
        GTEST_SKIP() << "no sysfs attribute to read";
    SteppedTask stepped(path);
    EXPECT_LE(stepped.runToEnd(), 3);
    EXPECT_TRUE(stepped.task->isFinished());
    EXPECT_EQ(stepped.error, FileHashCalculatorError::FileReadError);
}

TEST_F(FileHashCalculatorTest, DestroyingTheCalculatorInterruptsTheTask)
{
    const QByteArray bytes(64 * kMiB, 'q');
    const QString path = writeFile(QStringLiteral("big"), bytes);
    LogCapture log;
    bool finished = false;
    {
        FileHashCalculator calculator(QCryptographicHash::Sha1, path, 0, -1);
        QObject::connect(&calculator, &FileHashCalculator::finished, [&] { finished = true; });
        calculator.start();
    }
    ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("Deleted")); }));
    // Let any queued signal arrive: none may reach the destroyed owner.
    QCoreApplication::processEvents();
    EXPECT_FALSE(finished);
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
    EXPECT_FALSE(log.contains(QString::fromLatin1(digest)));
}

TEST_F(FileHashCalculatorTest, StartTwiceAndRestart)
{
    const QByteArray bytes = patternBytes(2 * kMiB + 5);
    const QString path = writeFile(QStringLiteral("twice"), bytes);
    FileHashCalculator calculator(QCryptographicHash::Sha1, path, 0, -1);
    int finishedCount = 0;
    QObject::connect(&calculator, &FileHashCalculator::finished, [&] { ++finishedCount; });

    LogCapture log;
    calculator.start();
    calculator.start();
    EXPECT_EQ(log.count(QStringLiteral("Already started;")), 1);
    ASSERT_TRUE(waitUntil([&] { return finishedCount == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(finishedCount, 1);
    EXPECT_EQ(calculator.result(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));

    calculator.start();
    ASSERT_TRUE(waitUntil([&] { return finishedCount == 2; }));
    EXPECT_EQ(calculator.error(), FileHashCalculatorError(FileHashCalculatorError::NoError));
    EXPECT_EQ(calculator.result(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
}

TEST_F(FileHashCalculatorTest, TasksAreServedInRotation)
{
    const QString longPath = writeFile(QStringLiteral("long"), patternBytes(3 * kMiB));
    const QString shortPath = writeFile(QStringLiteral("short"), patternBytes(kMiB));
    // A carousel on this thread, so that its steps run in this event loop.
    auto carousel = std::make_unique<TaskCarousel>(QThread::currentThread());
    QStringList finishOrder;
    for (const QString &path : {longPath, shortPath}) {
        auto *task = new FileHashCalculatorTask(QCryptographicHash::Sha1, path, 0, -1, nullptr);
        QObject::connect(task, &FileHashCalculatorTask::finished,
                         [&finishOrder, path](int, const QByteArray &) {
                             finishOrder << QFileInfo(path).fileName();
                         });
        carousel->add(task);
    }
    ASSERT_TRUE(waitUntil([&] { return finishOrder.size() == 2; }));
    // Served first-come-first-finished, the long file would end first.
    EXPECT_EQ(finishOrder, (QStringList {QStringLiteral("short"), QStringLiteral("long")}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(FileHashCalculatorListTest, RotationAndDuplicates)
{
    auto a = std::make_unique<FileHashCalculatorTask>(QCryptographicHash::Sha1, QString(), 0, -1,
                                                      nullptr);
    auto b = std::make_unique<FileHashCalculatorTask>(QCryptographicHash::Sha1, QString(), 0, -1,
                                                      nullptr);
    auto c = std::make_unique<FileHashCalculatorTask>(QCryptographicHash::Sha1, QString(), 0, -1,
                                                      nullptr);
    SynchronizedTaskList list;
    EXPECT_EQ(list.next(), nullptr);
    list.add(a.get());
    list.add(b.get());
    LogCapture log;
    list.add(a.get());
    EXPECT_TRUE(log.contains(QStringLiteral("Already contains this task")));
    EXPECT_EQ(list.next(), a.get());
    EXPECT_EQ(list.next(), b.get());
    EXPECT_EQ(list.next(), a.get());
    list.add(c.get());
    EXPECT_EQ(list.next(), b.get());
    list.remove(b.get());
    // The turn is not adjusted: past the shortened end it finds nothing once,
    // so the entry that moved into the served place waits one more pass.
    EXPECT_EQ(list.next(), nullptr);
    EXPECT_EQ(list.next(), a.get());
    EXPECT_EQ(list.next(), c.get());
    list.remove(a.get());
    list.remove(c.get());
    EXPECT_EQ(list.next(), nullptr);
}

TEST(FileHashCalculatorErrorTest, NamesAndFromInt)
{
    const char *names[] = {"NoError",
                           "NoSuchFileError",
                           "FileReadError",
                           "FileModifiedDuringProcessingError",
                           "FileDeletedDuringProcessingError",
                           "RangeIsOutOfBoundsError",
                           "InterruptedError",
                           "UnspecifiedError"};
    for (int value = 0; value <= 7; ++value) {
        SCOPED_TRACE(value);
        EXPECT_EQ(FileHashCalculatorError::fromInt(value).value(), value);
        EXPECT_EQ(FileHashCalculatorError::fromInt(value).name(), QLatin1String(names[value]));
    }
    LogCapture log;
    EXPECT_EQ(FileHashCalculatorError::fromInt(8).value(),
              FileHashCalculatorError::UnspecifiedError);
    EXPECT_TRUE(log.contains(QStringLiteral("Unexpected intValue: 8")));
    EXPECT_EQ(FileHashCalculatorError(static_cast<FileHashCalculatorError::Value>(-3)).name(),
              QStringLiteral("-3"));
    EXPECT_TRUE(log.contains(QStringLiteral("Unexpected m_value: -3")));
}
