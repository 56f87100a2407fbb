#include "StorageChildProcess.h"

#include "StorageEventDispatchScope.h"
#include "StorageException.h"
#include "StorageTestApplication.h"
#include "StorageTestSupport.h"
#include "User.h"
#include "UserDao.h"
#include "UserList.h"
#include "UserPicture.h"
#include "UserPictureDao.h"
#include "impl/StorageImpl.h"

#include <LogCapture.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace storage_test {

namespace {

const char *const modeVariable = "QUORIX_STORAGE_TEST_CHILD";
const char *const pathVariable = "QUORIX_STORAGE_TEST_DATABASE";

User userFor(qint64 userId, const QString &userName)
{
    return User(userId, userName, QStringLiteral("hash"), UserStatus::Active, false,
                UserProperties(), 1000 + userId, 2000 + userId);
}

void print(const QString &key, const QString &value)
{
    std::printf("%s=%s\n", key.toUtf8().constData(), value.toUtf8().constData());
    std::fflush(stdout);
}

QString userIdsText(StorageImpl &storage)
{
    QList<qint64> ids = storage.userDao()->selectAllUsers().userIds();
    std::sort(ids.begin(), ids.end());
    QStringList texts;
    for (qint64 id : ids)
        texts.append(QString::number(id));
    return texts.join(QLatin1Char(','));
}

// Three events in one pass; the second fails half-way.
int runDispatch(StorageTestApplication &application, const QString &path)
{
    LogCapture log;
    StorageImpl storage(path);
    int discarded = 0;
    QObject::connect(&storage, &Storage::writesDiscarded, [&discarded]() { ++discarded; });
    SqlTrace trace(path);
    UserDao *users = storage.userDao();
    QObject receiver;
    QMetaObject::invokeMethod(
        &receiver, [users]() { users->insertUser(userFor(1, "alice")); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        &receiver,
        [users]() {
            users->insertUser(userFor(2, "bob"));
            users->insertUser(userFor(3, "alice"));
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        &receiver, [users]() { users->insertUser(userFor(4, "carol")); }, Qt::QueuedConnection);
    QTimer::singleShot(100, &application, &QCoreApplication::quit);
    application.exec();

    print("users", userIdsText(storage));
    print("begin", QString::number(trace.count("BEGIN TRANSACTION")));
    print("commit", QString::number(trace.count("COMMIT")));
    print("caught", QString::number(application.caughtStorageExceptions()));
    print("discarded", QString::number(discarded));
    const QStringList critical = log.messages(QtCriticalMsg);
    print("critical", critical.join(QStringLiteral(" | ")));
    return 0;
}

// A pass whose COMMIT fails, then an ordinary pass.
int runCommitFailure(StorageTestApplication &application, const QString &path)
{
    LogCapture log;
    StorageImpl storage(path);
    int discarded = 0;
    QObject::connect(&storage, &Storage::writesDiscarded, [&discarded]() { ++discarded; });
    SqlTrace trace(path);
    QObject receiver;
    QMetaObject::invokeMethod(
        &receiver,
        [&storage, path]() {
            storage.userDao()->insertUser(userFor(1, "alice"));
            // Checked at COMMIT only, so that the commit itself fails.
            execOnConnection(path, QStringLiteral("PRAGMA defer_foreign_keys = ON"));
            storage.userPictureDao()->insertUserPicture(
                UserPicture(99, "image", UserPictureProperties(), 1, 2));
        },
        Qt::QueuedConnection);
    QTimer::singleShot(50, &receiver,
                       [&storage]() { storage.userDao()->insertUser(userFor(2, "bob")); });
    QTimer::singleShot(150, &application, &QCoreApplication::quit);
    application.exec();

    print("users", userIdsText(storage));
    print("pictures", QString::number(storage.userPictureDao()->userPictureCount()));
    print("inTransaction", isInTransaction(path) ? "1" : "0");
    print("begin", QString::number(trace.count("BEGIN TRANSACTION")));
    print("commit", QString::number(trace.count("COMMIT")));
    print("rollback", QString::number(trace.count("ROLLBACK")));
    print("caught", QString::number(application.caughtStorageExceptions()));
    print("discarded", QString::number(discarded));
    print("critical", log.messages(QtCriticalMsg).join(QStringLiteral(" | ")));
    return 0;
}

// Passes of writes while another process holds the database for 8 s; the
// event loop's ticks measure how long any pass kept it from running.
int runBusy(StorageTestApplication &application, const QString &path)
{
    LogCapture log;
    StorageImpl storage(path);
    int discarded = 0;
    QObject::connect(&storage, &Storage::writesDiscarded, [&discarded]() { ++discarded; });
    UserDao *users = storage.userDao();
    qint64 lastUserId = users->nextUserId();
    users->insertUser(userFor(lastUserId, QStringLiteral("user-%1").arg(lastUserId)));
    if (!finishPass(path))
        return 3;

    ReadLockHolder holder;
    if (!holder.start(path, 8))
        return 5;

    SqlTrace trace(path);
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 largestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&]() {
        const qint64 now = clock.elapsed();
        largestGap = qMax(largestGap, now - lastTick);
        lastTick = now;
    });
    ticker.start(10);

    const int usersPerPass = 5;
    int passes = 0;
    int passesJoiningAnOpenTransaction = 0;
    QTimer writer;
    QObject::connect(&writer, &QTimer::timeout, [&]() {
        ++passes;
        if (isInTransaction(path))
            ++passesJoiningAnOpenTransaction;
        // As the engines do: the id first, then the row.
        for (int i = 0; i < usersPerPass; ++i) {
            const qint64 userId = users->nextUserId();
            users->insertUser(userFor(userId, QStringLiteral("user-%1").arg(userId)));
            lastUserId = userId;
        }
    });
    writer.start(50);
    QObject::connect(&holder.process(), &QProcess::finished, &application, [&]() {
        writer.stop();
        QCoreApplication::quit();
    });
    application.exec();
    ticker.stop();
    const bool committed = finishPass(path);

    print("passes", QString::number(passes));
    print("joined", QString::number(passesJoiningAnOpenTransaction));
    print("written", QString::number(lastUserId));
    print("committed", committed ? "1" : "0");
    print("largestGap", QString::number(largestGap));
    print("commitAttempts", QString::number(trace.count("COMMIT")));
    print("caught", QString::number(application.caughtStorageExceptions()));
    print("discarded", QString::number(discarded));
    print("warnings", QString::number(log.messages(QtWarningMsg).size()));
    print("warning", log.messages(QtWarningMsg).value(0));
    print("critical", log.messages(QtCriticalMsg).join(QStringLiteral(" | ")));
    return 0;
}

// Writes passes of users until killed, reporting each committed pass.
int runWriter(const QString &path)
{
    const int usersPerPass = 25;
    StorageImpl storage(path);
    for (int pass = 1;; ++pass) {
        for (int i = 0; i < usersPerPass; ++i) {
            const qint64 userId = storage.userDao()->nextUserId();
            storage.userDao()->insertUser(userFor(userId, QStringLiteral("user-%1").arg(userId)));
        }
        if (!finishPass(path))
            return 3;
        print("committed", QString::number(pass));
    }
}

int runChild(const QByteArray &mode, const QString &path)
{
    static int argc = 1;
    static char name[] = "storage_child";
    static char *argv[] = {name, nullptr};
    StorageTestApplication application(argc, argv);
    try {
        if (mode == "dispatch")
            return runDispatch(application, path);
        if (mode == "commit-failure")
            return runCommitFailure(application, path);
        if (mode == "busy")
            return runBusy(application, path);
        if (mode == "writer")
            return runWriter(path);
    } catch (const StorageException &e) {
        print("exception", e.toString());
        return 2;
    }
    return 4;
}

// Takes the process over before the tests' main when started as a child.
[[maybe_unused]] const int childTakeover = []() {
    const QByteArray mode = qgetenv(modeVariable);
    if (mode.isEmpty())
        return 0;
    const int code = runChild(mode, QString::fromLocal8Bit(qgetenv(pathVariable)));
    std::fflush(stdout);
    std::_Exit(code);
}();

} // namespace

ChildResult runStorageChild(const QString &mode, const QString &databaseFilePathName,
                            const std::function<void(QProcess &, const QString &)> &onLine)
{
    ChildResult result;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(modeVariable), mode);
    environment.insert(QString::fromLatin1(pathVariable), databaseFilePathName);
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(), {});
    result.started = process.waitForStarted(30000);
    if (!result.started)
        return result;
    QDeadlineTimer deadline(120000);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        process.waitForReadyRead(100);
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            result.lines.append(line);
            result.values.insert(line.section(QLatin1Char('='), 0, 0),
                                 line.section(QLatin1Char('='), 1));
            if (onLine)
                onLine(process, line);
        }
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(30000);
    }
    while (process.canReadLine()) {
        const QString line = QString::fromUtf8(process.readLine()).trimmed();
        result.lines.append(line);
        result.values.insert(line.section(QLatin1Char('='), 0, 0),
                             line.section(QLatin1Char('='), 1));
    }
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    result.errorOutput = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

} // namespace storage_test
