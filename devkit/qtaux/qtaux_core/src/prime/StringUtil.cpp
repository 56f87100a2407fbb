/*
 * Splits method names and texts into parts. Both class name functions rely on one checked split,
 * so an unusable name is logged there and comes back as a null string.
 */
#include "StringUtil.h"

#include <QDebug>

namespace {

// The parts of a qualified method name, or an empty list after logging why
// the name is unusable.
QStringList methodNameParts(const QString &fullMethodName)
{
    if (fullMethodName.isEmpty()) {
        qCritical() << "fullMethodName is empty";
        return {};
    }
    // Empty parts are skipped, so "::Class::method" still counts as two parts; a bare "method" is
    // refused because it names no class.
    const QStringList parts = fullMethodName.split(QStringLiteral("::"), Qt::SkipEmptyParts);
    if (parts.size() < 2) {
        qCritical() << "Wrong fullMethodName:" << fullMethodName;
        return {};
    }
    return parts;
}

} // namespace

QString StringUtil::shortClassNameFromFullMethodName(const QString &fullMethodName)
{
    const QStringList parts = methodNameParts(fullMethodName);
    if (parts.isEmpty()) {
        return QString();
    }
    return parts.at(parts.size() - 2);
}

QString StringUtil::fullClassNameFromFullMethodName(const QString &fullMethodName)
{
    QStringList parts = methodNameParts(fullMethodName);
    if (parts.isEmpty()) {
        return QString();
    }
    parts.removeLast();
    return parts.join(QStringLiteral("::"));
}

QStringList StringUtil::splitLines(const QString &text)
{
    QString copy = text;
    // Pairs go first: otherwise "\r\n" would turn into two breaks and add an empty line.
    copy.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    copy.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // "a\n" gives "a" and an empty last line.
    return copy.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
}
