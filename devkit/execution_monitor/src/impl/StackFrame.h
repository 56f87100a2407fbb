#pragma once

#include <QString>

namespace execution_monitor_impl {

struct StackFrame
{
    quint64 m_address = 0;
    QString m_functionName;
    QString m_moduleName;
    QString m_fileName;
    int m_lineNumber = 0;

    // "module - function", "0x<address>()" without a symbol, ", line: n"
    // when the source is known.
    QString toString() const;
};

} // namespace execution_monitor_impl
