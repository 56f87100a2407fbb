#pragma once

#include <QString>
#include <QStringList>

// Class names cut out of qualified method names ("ns::Class::method"), and a
// line splitter that understands every line-break convention.
class StringUtil
{
public:
    static QString shortClassNameFromFullMethodName(const QString &fullMethodName);
    static QString fullClassNameFromFullMethodName(const QString &fullMethodName);
    static QStringList splitLines(const QString &text);
};
