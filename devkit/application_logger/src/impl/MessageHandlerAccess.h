#pragma once

#include "LogEvent.h"

#include <QtGlobal>

namespace application_logger_impl {

// What the message handler may do with a record beyond its public form.
class MessageHandlerAccess
{
public:
    static LogEvent makeEvent(QtMsgType type, const QMessageLogContext &context,
                              const QString &text);
    static const QByteArray &lineWithBreak(const LogEvent &event)
    {
        return event.formattedLineWithBreak();
    }
    static LogLevel levelOf(QtMsgType type);
};

} // namespace application_logger_impl
