#include <QCoreApplication>
#include <QMetaObject>
#include <QTextStream>

#include "ApplicationLogger.h"
#include "CoreCrashReporter.h"
#include "ExecutionMonitor.h"
#include "prime/Version.h"

namespace {

const Version kApplicationVersion(2, 5, 1, 25031806);

// Until the command line names a log directory, lines go to the console only.
ApplicationLoggerSettings startupLoggerSettings()
{
    return ApplicationLoggerSettings(true, false, LogLevel(LogLevel::Debug), 104857600, 50, false,
                                     QString(), QString());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorix"));
    QCoreApplication::setApplicationName(QStringLiteral("Quorix Server"));
    QCoreApplication::setApplicationVersion(kApplicationVersion.toString());

    ExecutionMonitor::setCrashReportCallback(&CoreCrashReporter::onCrashReport);

    int exitCode = 0;
    const int monitorResult = ExecutionMonitor::execute([&app, &exitCode] {
        ApplicationLogger::instance()->configure(startupLoggerSettings());
        qInfo() << "Starting Quorix Server..." << kApplicationVersion.toString();

        QTextStream out(stdout);
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion()
            << Qt::endl;

        // Nothing runs in the loop yet; it is entered so that start-up and
        // shutdown already take their final path.
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
        exitCode = app.exec();
    });
    // An exception that escaped the loop is a failed run, whatever the loop
    // had returned.
    return monitorResult != 0 ? monitorResult : exitCode;
}
