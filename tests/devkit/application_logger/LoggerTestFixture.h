#pragma once

#include "ApplicationLogger.h"
#include "impl/ApplicationLoggerImpl.h"
#include "impl/LogFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <cstdio>

#include <unistd.h>

// Points a standard stream's descriptor at a file for the time of a test.
class StreamRedirect
{
public:
    StreamRedirect(FILE *stream)
        : m_stream(stream)
    {
        m_file.open();
        fflush(m_stream);
        m_saved = dup(fileno(m_stream));
        dup2(m_file.handle(), fileno(m_stream));
    }
    ~StreamRedirect() { restore(); }

    QByteArray text()
    {
        restore();
        QFile file(m_file.fileName());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        fflush(m_stream);
        dup2(m_saved, fileno(m_stream));
        close(m_saved);
        m_saved = -1;
    }

    FILE *m_stream;
    QTemporaryFile m_file;
    int m_saved = -1;
};

// Gives a test the process's logger with its application data location in
// a temporary directory, collects every record that passes, and leaves the
// logger quiet and uninstalled afterwards so that other tests see Qt's
// default output.
class LoggerTestFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dataHome.isValid());
        m_previousDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_dataHome.path().toUtf8());
        m_logger = ApplicationLogger::instance();
        application_logger_impl::closeLogFile();
        qInstallMessageHandler(application_logger_impl::messageHandler);
        configure(quietSettings());
        // Also moves the crash path to this test's data location.
        ASSERT_TRUE(crashReportsPath().startsWith(m_dataHome.path()));
        m_connection = QObject::connect(m_logger, &ApplicationLogger::logEvent,
                                        [this](const LogEvent &event) { m_events.append(event); });
    }

    void TearDown() override
    {
        QObject::disconnect(m_connection);
        configure(quietSettings());
        application_logger_impl::closeLogFile();
        qInstallMessageHandler(nullptr);
        if (m_previousDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_previousDataHome);
    }

    // No console, no files, everything passes.
    static ApplicationLoggerSettings quietSettings()
    {
        return ApplicationLoggerSettings(false, false, LogLevel(LogLevel::Debug), 0, 10, false,
                                         QString(), QString());
    }

    void configure(const ApplicationLoggerSettings &settings)
    {
        m_logger->configure(settings);
        m_events.clear();
    }

    QStringList messages() const
    {
        QStringList result;
        for (const LogEvent &event : m_events)
            result.append(event.m_message);
        return result;
    }

    QString crashReportsPath() const { return m_logger->crashReportsDir().absolutePath(); }

    QTemporaryDir m_dataHome;
    QByteArray m_previousDataHome;
    ApplicationLogger *m_logger = nullptr;
    QList<LogEvent> m_events;
    QMetaObject::Connection m_connection;
};
