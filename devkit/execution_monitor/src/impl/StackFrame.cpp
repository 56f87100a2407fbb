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
        const int digits = m_address < Q_UINT64_C(4294967296) ? 8 : 16;
        text += QLatin1String("0x") + QString::number(m_address, 16).rightJustified(digits, u'0')
            + QLatin1String("()");
    }
    if (!m_fileName.isEmpty())
        text += QLatin1String(", line: ") + QString::number(m_lineNumber);
    return text;
}

} // namespace execution_monitor_impl
