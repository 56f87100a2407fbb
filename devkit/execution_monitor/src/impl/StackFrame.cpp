/*
 * Turns a resolved frame into one line of text, falling back to the bare hexadecimal address when
 * the function name is unknown.
 */
#include "impl/StackFrame.h"

namespace execution_monitor_impl {

QString StackFrame::toString() const
{
    QString text;
    if (!m_moduleName.isEmpty())
        text += m_moduleName + QLatin1String(" - ");
    if (!m_functionName.isEmpty()) {
        text += m_functionName;
    } else {
        char bare[kMaxBareAddressSize];
        text += QLatin1String(bare, qsizetype(writeBareAddress(m_address, bare)));
    }
    if (!m_fileName.isEmpty())
        text += QLatin1String(", line: ") + QString::number(m_lineNumber);
    return text;
}

size_t StackFrame::writeBareAddress(quint64 address, char *out)
{
    static const char kDigits[] = "0123456789abcdef";
    // The fixed width keeps leading zeros: 0x1f becomes 0x0000001f(), 12 bytes, while 2^32 takes
    // 16 digits and fills all 20. No terminating null is written, so callers need the returned
    // size.
    const int digits = address < Q_UINT64_C(4294967296) ? 8 : 16;
    size_t size = 0;
    out[size++] = '0';
    out[size++] = 'x';
    for (int i = digits - 1; i >= 0; --i)
        out[size++] = kDigits[(address >> (4 * i)) & 0xf];
    out[size++] = '(';
    out[size++] = ')';
    return size;
}

} // namespace execution_monitor_impl
