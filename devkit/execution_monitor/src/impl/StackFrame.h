#pragma once

#include <QString>

#include <cstddef>

namespace execution_monitor_impl {

struct StackFrame
{
    quint64 m_address = 0;
    QString m_functionName;
    QString m_moduleName;
    QString m_fileName;
    int m_lineNumber = 0;

    static constexpr size_t kMaxBareAddressSize = 20;

    // "module - function", "0x<address>()" without a symbol, ", line: n"
    // when the source is known.
    QString toString() const;
    // The text of a frame nothing is known of but its address: "0x", 8
    // hexadecimal digits below 2^32 and 16 above, "()". Safe in a signal
    // handler; out needs kMaxBareAddressSize bytes.
    static size_t writeBareAddress(quint64 address, char *out);
};

} // namespace execution_monitor_impl
