/*
 * Collects labels and value texts alternately in one flat list, which toString joins into a line.
 * The add and addSecret overloads all go through append, which keeps each label directly before
 * its value. toString changes nothing, so more pairs may follow it.
 */
#include "ToStringBuilder.h"

namespace {

const QString kToStringSuffix = QStringLiteral(".toString()");
const QString kIsNull = QStringLiteral("m_isNull");
const QString kTrue = QStringLiteral("true");

// Writes every element without shortening: "{1, 2, 3}", or "{}" for an empty vector.
template<typename T>
QString numbersInBraces(const QVector<T> &values)
{
    QString text(QLatin1Char('{'));
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += QLatin1String(", ");
        }
        text += QString::number(values.at(i));
    }
    text += QLatin1Char('}');
    return text;
}

} // namespace

ToStringBuilder::ToStringBuilder(const QString &className)
    : m_className(className)
{ }

// A label such as "m_range.toString()" is cut to "m_range", so callers may pass the expression
// they print as its name.
void ToStringBuilder::append(const QString &name, const QString &valueText)
{
    if (name.endsWith(kToStringSuffix)) {
        m_items.append(name.left(name.size() - kToStringSuffix.size()));
    } else {
        m_items.append(name);
    }
    m_items.append(valueText);
}

void ToStringBuilder::add(const QString &name, const QString &value)
{
    append(name, value);
}

// Without this overload a string literal would go to the bool one, because C++ prefers the
// built-in pointer conversion to making a QString.
void ToStringBuilder::add(const QString &name, const char *value)
{
    append(name, QString::fromUtf8(value));
}

void ToStringBuilder::add(const QString &name, int value)
{
    append(name, QString::number(value));
}

void ToStringBuilder::add(const QString &name, qint64 value)
{
    append(name, QString::number(value));
}

// Six significant digits: 1234567.0 shows as "1.23457e+06".
void ToStringBuilder::add(const QString &name, double value)
{
    append(name, QString::number(value, 'g', 6));
}

void ToStringBuilder::add(const QString &name, bool value)
{
    // toString recognizes a null value by comparing with kTrue, so the text stored here has to
    // stay the same.
    append(name, value ? kTrue : QStringLiteral("false"));
}

void ToStringBuilder::add(const QString &name, const QSize &value)
{
    append(name, QStringLiteral("QSize[%1x%2]").arg(value.width()).arg(value.height()));
}

void ToStringBuilder::add(const QString &name, const QVector<qint16> &value)
{
    append(name, numbersInBraces(value));
}

void ToStringBuilder::add(const QString &name, const QVector<qint64> &value)
{
    append(name, numbersInBraces(value));
}

void ToStringBuilder::addSecret(const QString &name, const QByteArray &secret)
{
    append(name + QStringLiteral(".size()"), QString::number(secret.size()));
}

// Counts UTF-16 units, not encoded bytes as the QByteArray overload does.
void ToStringBuilder::addSecret(const QString &name, const QString &secret)
{
    append(name + QStringLiteral(".size()"), QString::number(secret.size()));
}

QString ToStringBuilder::toString() const
{
    qsizetype first = 0;
    // The flag is looked for in the first pair alone, so callers add m_isNull before other
    // members. When true, the later pairs are left out; when false, the flag itself is:
    // "HostPort[m_host=a, m_port=80]".
    if (m_items.size() >= 2 && m_items.at(0) == kIsNull) {
        if (m_items.at(1) == kTrue) {
            return m_className + QStringLiteral("[Null]");
        }
        first = 2;
    }
    QString text = m_className;
    text += QLatin1Char('[');
    for (qsizetype i = first; i + 1 < m_items.size(); i += 2) {
        if (i > first) {
            text += QLatin1String(", ");
        }
        text += m_items.at(i);
        text += QLatin1Char('=');
        text += m_items.at(i + 1);
    }
    text += QLatin1Char(']');
    return text;
}
