#pragma once

#include "LogLevel.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace application_logger_impl {
class MessageHandlerAccess;
}

// One log record. The short function name and the formatted line are made
// at most once per record; copies share them.
class LogEvent
{
public:
    LogEvent();
    LogEvent(LogLevel level, const QString &category, const QString &file, const QString &function,
             int line, const QString &message, qint64 timeUtcMillis);

    QString shortFunctionName() const;
    // "hh:mm:ss:zzz LEVEL Class::method:line - message" as UTF-8, without a
    // line break.
    QByteArray formattedLine() const;

    // The name a reader looks for in a full signature: return type,
    // qualifiers, parameter lists and template suffixes cut away, then the
    // last two scope parts.
    static QString shortFunctionNameOf(const QString &function);

    bool m_isNull = true;
    LogLevel m_level;
    QString m_category;
    QString m_file;
    QString m_function;
    int m_line = 0;
    QString m_message;
    qint64 m_timeUtcMillis = 0;

private:
    friend class application_logger_impl::MessageHandlerAccess;

    // The formatted line followed by "\r\n", as the outputs take it.
    const QByteArray &formattedLineWithBreak() const;

    mutable QString m_shortFunctionName;
    mutable bool m_shortFunctionNameDone = false;
    mutable QByteArray m_formattedLine;
};

Q_DECLARE_METATYPE(LogEvent)
