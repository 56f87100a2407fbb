#include "LogEvent.h"

#include "impl/CrashLogState.h"

#include <QList>
#include <QStringEncoder>

#include <charconv>
#include <ctime>

namespace {

// Local "hh:mm:ss:" of one second is the same for every record in it, and
// the zone lookup is the dearest part of a line.
void formatLocalTime(qint64 utcMillis, char *out)
{
    struct SecondCache
    {
        qint64 second = std::numeric_limits<qint64>::min();
        char text[9] = {};
    };
    thread_local SecondCache cache;

    qint64 second = utcMillis / 1000;
    qint64 millis = utcMillis % 1000;
    if (millis < 0) {
        millis += 1000;
        --second;
    }
    if (cache.second != second) {
        const time_t seconds = time_t(second);
        struct tm local = {};
        localtime_r(&seconds, &local);
        const int parts[3] = {local.tm_hour, local.tm_min, local.tm_sec};
        for (int i = 0; i < 3; ++i) {
            cache.text[i * 3] = char('0' + parts[i] / 10 % 10);
            cache.text[i * 3 + 1] = char('0' + parts[i] % 10);
            cache.text[i * 3 + 2] = ':';
        }
        cache.second = second;
        // Keeps the crash path's local time current across zone changes.
        application_logger_impl::CrashLogState::setLocalTimeOffset(local.tm_gmtoff);
    }
    memcpy(out, cache.text, 9);
    out[9] = char('0' + millis / 100);
    out[10] = char('0' + millis / 10 % 10);
    out[11] = char('0' + millis % 10);
}

bool isOpening(QChar c)
{
    return c == u'<' || c == u'(' || c == u'[' || c == u'{';
}

bool isClosing(QChar c)
{
    return c == u'>' || c == u')' || c == u']' || c == u'}';
}

// Where the parameter list of the signature begins: the "(" that matches
// the last ")" outside any template or lambda suffix. -1 when none.
qsizetype parameterListStart(QStringView text)
{
    int nesting = 0;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (c == u')' && nesting == 0) {
            int parens = 0;
            for (qsizetype j = i; j >= 0; --j) {
                if (text[j] == u')')
                    ++parens;
                else if (text[j] == u'(' && --parens == 0)
                    return j;
            }
            return -1;
        }
        if (isClosing(c))
            ++nesting;
        else if (isOpening(c) && nesting > 0)
            --nesting;
    }
    return -1;
}

// Where the bracket opened at the given position is closed; -1 when never.
qsizetype closingBracketOf(QStringView text, qsizetype open)
{
    int nesting = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (isOpening(text[i])) {
            ++nesting;
        } else if (isClosing(text[i]) && --nesting == 0) {
            return i;
        }
    }
    return -1;
}

// The qualified name at the end of "return-type qualifiers Scope::name":
// everything after the last blank that stands outside brackets.
QStringView qualifiedName(QStringView head)
{
    qsizetype scanEnd = head.size();
    // "operator<", "operator new": the operator token may hold blanks and
    // unbalanced brackets of its own.
    for (qsizetype op = head.lastIndexOf(u"operator"); op >= 0;
         op = op > 0 ? head.lastIndexOf(u"operator", op - 1) : -1) {
        if (op == 0 || head[op - 1] == u':' || head[op - 1] == u' ') {
            scanEnd = op;
            break;
        }
    }
    int nesting = 0;
    for (qsizetype i = scanEnd - 1; i >= 0; --i) {
        const QChar c = head[i];
        if (isClosing(c))
            ++nesting;
        else if (isOpening(c))
            --nesting;
        else if (c == u' ' && nesting == 0)
            return head.mid(i + 1);
    }
    return head;
}

QList<QStringView> scopeParts(QStringView name)
{
    QList<QStringView> parts;
    int nesting = 0;
    qsizetype partStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (isOpening(c)) {
            ++nesting;
        } else if (isClosing(c)) {
            --nesting;
        } else if (nesting == 0 && c == u':' && i + 1 < name.size() && name[i + 1] == u':') {
            if (i > partStart)
                parts.append(name.mid(partStart, i - partStart));
            partStart = i + 2;
            ++i;
        }
    }
    if (name.size() > partStart)
        parts.append(name.mid(partStart));
    return parts;
}

QStringView withoutTemplateArguments(QStringView name)
{
    if (!name.endsWith(u'>'))
        return name;
    int nesting = 0;
    for (qsizetype i = name.size() - 1; i > 0; --i) {
        if (name[i] == u'>') {
            ++nesting;
        } else if (name[i] == u'<' && --nesting == 0) {
            return name.left(i);
        }
    }
    return name;
}

void appendDecimal(char *&out, int value)
{
    out = std::to_chars(out, out + 12, value).ptr;
}

void appendText(char *&out, const char *text, qsizetype size)
{
    memcpy(out, text, size_t(size));
    out += size;
}

} // namespace

LogEvent::LogEvent() = default;

LogEvent::LogEvent(LogLevel level, const QString &category, const QString &file,
                   const QString &function, int line, const QString &message, qint64 timeUtcMillis)
    : m_isNull(false)
    , m_level(level)
    , m_category(category)
    , m_file(file)
    , m_function(function)
    , m_line(line)
    , m_message(message)
    , m_timeUtcMillis(timeUtcMillis)
{ }

QString LogEvent::shortFunctionNameOf(const QString &function)
{
    QStringView text = QStringView(function).trimmed();
    // Template functions end in " [with T = ...]".
    if (text.endsWith(u']')) {
        const qsizetype with = text.lastIndexOf(u" [with ");
        if (with >= 0)
            text = text.left(with);
    }
    qsizetype cut = parameterListStart(text);
    if (cut < 0 && text.contains(u'('))
        cut = text.lastIndexOf(u'(');
    if (cut >= 0)
        text = text.left(cut);

    const QStringView name = qualifiedName(text.trimmed());
    // "void (* Foo::handler())(int)": the name of a function that returns a
    // function pointer stands inside the brackets of the pointer.
    if (name.startsWith(u'(') && closingBracketOf(name, 0) == name.size() - 1)
        return shortFunctionNameOf(name.mid(1, name.size() - 2).toString());
    QList<QStringView> parts = scopeParts(name);
    if (parts.isEmpty())
        return QString();
    // "run<int>" as a lambda's signature names its enclosing function
    // template; the arguments are no part of the function's name.
    if (!parts.last().startsWith(u"operator"))
        parts.last() = withoutTemplateArguments(parts.last());
    if (parts.size() == 1)
        return parts.first().toString();
    return parts[parts.size() - 2].toString() + QLatin1String("::") + parts.last().toString();
}

QString LogEvent::shortFunctionName() const
{
    if (!m_shortFunctionNameDone) {
        m_shortFunctionName = shortFunctionNameOf(m_function);
        m_shortFunctionNameDone = true;
    }
    return m_shortFunctionName;
}

QByteArray LogEvent::formattedLine() const
{
    formattedLineWithBreak();
    return m_formattedLine.chopped(2);
}

const QByteArray &LogEvent::formattedLineWithBreak() const
{
    if (!m_formattedLine.isEmpty())
        return m_formattedLine;

    const QString shortName = shortFunctionName();
    const QByteArray level = m_level.upperCaseName();
    QStringEncoder encoder(QStringEncoder::Utf8);
    const qsizetype capacity = 12 + 1 + level.size() + 1 + encoder.requiredSpace(shortName.size())
        + 1 + 12 + 3 + encoder.requiredSpace(m_message.size()) + 2;

    QByteArray line(capacity, Qt::Uninitialized);
    char *const begin = line.data();
    char *out = begin;
    formatLocalTime(m_timeUtcMillis, out);
    out += 12;
    *out++ = ' ';
    appendText(out, level.constData(), level.size());
    *out++ = ' ';
    out = encoder.appendToBuffer(out, shortName);
    *out++ = ':';
    appendDecimal(out, m_line);
    appendText(out, " - ", 3);
    out = encoder.appendToBuffer(out, m_message);
    line.truncate(out - begin);

    // Markup of rich-text views means nothing in a plain log.
    if (line.contains("[pre]"))
        line.replace("[pre]", "");
    if (line.contains("[/pre]"))
        line.replace("[/pre]", "");
    line.append("\r\n", 2);
    m_formattedLine = line;
    return m_formattedLine;
}
