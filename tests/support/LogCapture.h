#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QtGlobal>

// Collects every message sent through Qt's message handler while it lives,
// so tests can check log lines. Nested captures restore each other.
class LogCapture
{
public:
    struct Entry
    {
        QtMsgType type;
        QString message;
        QString function;
        QString category;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QList<Entry> entries() const;
    QStringList messages() const;
    // Messages of the given type only.
    QStringList messages(QtMsgType type) const;
    bool contains(const QString &fragment) const;
    int count(const QString &fragment) const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);

    mutable QMutex m_mutex;
    QList<Entry> m_entries;
    LogCapture *m_previous = nullptr;
    QtMessageHandler m_previousHandler = nullptr;
};
