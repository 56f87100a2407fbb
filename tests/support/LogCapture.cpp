/*
 * Installs a Qt message handler that stores each message in the innermost live capture.
 * Construction and destruction switch the handler and g_current together under one lock. Readers
 * take only the capture's own mutex, so other threads may log meanwhile.
 */
#include "LogCapture.h"

#include <QMutexLocker>
#include <QStringList>

namespace {
LogCapture *g_current = nullptr;
// Guards g_current: another thread may log while a capture ends, and must
// either append before the capture is gone or see the one before it.
QMutex g_currentMutex;
} // namespace

LogCapture::LogCapture()
{
    QMutexLocker current(&g_currentMutex);
    m_previous = g_current;
    g_current = this;
    m_previousHandler = qInstallMessageHandler(&LogCapture::handler);
}

// Nested captures must end in reverse order of creation, because each puts back what it found.
LogCapture::~LogCapture()
{
    QMutexLocker current(&g_currentMutex);
    qInstallMessageHandler(m_previousHandler);
    g_current = m_previous;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QMutexLocker current(&g_currentMutex);
    LogCapture *capture = g_current;
    // A thread already inside the handler when the last capture ends finds null, and its message
    // is dropped.
    if (!capture) {
        return;
    }
    QMutexLocker locker(&capture->m_mutex);
    // Nothing is forwarded to m_previousHandler or an outer capture. A null function or category
    // becomes an empty string.
    capture->m_entries.append(
        {type, message, QString::fromUtf8(context.function), QString::fromUtf8(context.category)});
}

QList<LogCapture::Entry> LogCapture::entries() const
{
    QMutexLocker locker(&m_mutex);
    return m_entries;
}

QStringList LogCapture::messages() const
{
    QMutexLocker locker(&m_mutex);
    QStringList result;
    for (const Entry &e : m_entries) {
        result.append(e.message);
    }
    return result;
}

QStringList LogCapture::messages(QtMsgType type) const
{
    QMutexLocker locker(&m_mutex);
    QStringList result;
    for (const Entry &e : m_entries) {
        if (e.type == type) {
            result.append(e.message);
        }
    }
    return result;
}

bool LogCapture::contains(const QString &fragment) const
{
    // Takes no lock here: count() locks the non-recursive m_mutex itself.
    return count(fragment) > 0;
}

// Counts messages, not occurrences: "a a" adds 1 for "a".
int LogCapture::count(const QString &fragment) const
{
    QMutexLocker locker(&m_mutex);
    int n = 0;
    for (const Entry &e : m_entries) {
        if (e.message.contains(fragment)) {
            ++n;
        }
    }
    return n;
}

void LogCapture::clear()
{
    QMutexLocker locker(&m_mutex);
    m_entries.clear();
}
