/*
 * Takes each Qt message, drops it early when its level cannot pass, and otherwise builds an event
 * and hands it to the logger's write(). A critical message of the category "crash" is stored as a
 * report before that test. Storing it calls messageHandler() once more to announce the file, this
 * time with a debug message, so no second report can follow.
 */
#include "impl/ApplicationLoggerImpl.h"
#include "impl/ContextTextCache.h"
#include "impl/EscapedText.h"
#include "impl/LogFiles.h"
#include "impl/MessageHandlerAccess.h"

#include <QDateTime>

#include <cstring>

namespace application_logger_impl {

namespace {

QString unescaped(const QString &text)
{
    // Without a backslash there is nothing to replace, and the text is returned shared instead of
    // rebuilt.
    if (!text.contains(QLatin1Char('\\')))
        return text;
    QString result;
    // An escaped break of two characters becomes three.
    result.reserve(text.size() + text.size() / 2);
    unescapeMessageText(QStringView(text).utf16(), text.size(),
                        [&result](const char16_t *piece, qsizetype size) {
                            result.append(QStringView(piece, size));
                        });
    return result;
}

bool isCrashCategory(const char *category)
{
    return category && std::strcmp(category, "crash") == 0;
}

} // namespace

LogLevel MessageHandlerAccess::levelOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return LogLevel(LogLevel::Debug);
    case QtInfoMsg:
        return LogLevel(LogLevel::Info);
    case QtWarningMsg:
        return LogLevel(LogLevel::Warning);
    case QtCriticalMsg:
        return LogLevel(LogLevel::Critical);
    case QtFatalMsg:
        return LogLevel(LogLevel::Fatal);
    }
    // Reached only by a value outside the five cases, which then counts as Debug.
    return LogLevel(LogLevel::Debug);
}

LogEvent MessageHandlerAccess::makeEvent(QtMsgType type, const QMessageLogContext &context,
                                         const QString &text)
{
    ContextTextCache &cache = ContextTextCache::forCurrentThread();
    static const QString kDefaultCategory = QStringLiteral("default");
    // The QString() branch makes the whole expression a temporary, whose life the reference
    // extends. The category is therefore a copy, and the file lookup below, which uses the same
    // slots, cannot change it.
    const QString &category = !context.category
        ? QString()
        : (std::strcmp(context.category, "default") == 0 ? kDefaultCategory
                                                         : cache.text(context.category));
    const QString file = context.file ? cache.text(context.file) : QString();
    LogEvent event(levelOf(type), category, file, QString(), context.line, unescaped(text),
                   QDateTime::currentMSecsSinceEpoch());
    if (context.function) {
        // This reference points into the cache, so both texts are copied into the event before
        // another lookup can replace them.
        const ContextTextCache::Texts &function = cache.function(context.function);
        event.m_function = function.text;
        event.m_shortFunctionName = function.shortFunctionName;
        event.m_shortFunctionNameDone = true;
    }
    return event;
}

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The report is stored first and whatever the level and filter say: it
    // may be the last thing this process does.
    if (type == QtCriticalMsg && isCrashCategory(context.category))
        writeCrashReport(text);
    // A higher value is less severe. With the pass level at Info, a Debug message ends here,
    // before its text is unescaped.
    if (MessageHandlerAccess::levelOf(type).value() > ApplicationLoggerImpl::passLevel())
        return;
    const LogEvent event = MessageHandlerAccess::makeEvent(type, context, text);
    // The cast is unchecked: the instance has to be an ApplicationLoggerImpl.
    static_cast<ApplicationLoggerImpl *>(ApplicationLogger::instance())->write(event);
}

} // namespace application_logger_impl
