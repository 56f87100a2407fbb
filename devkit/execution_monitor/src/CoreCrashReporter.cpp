#include "CoreCrashReporter.h"

#include "impl/CoreCrashReportPath.h"

#include <QLoggingCategory>

using execution_monitor_impl::CoreCrashReportPath;

// A fault in a monitored thread does not come here: the fault handler does
// the same through the logger's prepared crash path (CoreCrashReportPath).
void CoreCrashReporter::onCrashReport(const QString &text)
{
    const QLoggingCategory &category = CoreCrashReportPath::category();
    if (category.isCriticalEnabled()) {
        // Log readers find crash reports by this place, so it stays the same
        // whatever the layout of this file.
        QMessageLogger(__FILE__, CoreCrashReportPath::kReportLogLine,
                       CoreCrashReportPath::kReportFunction, category.categoryName())
                .critical()
                .noquote()
            << text;
    }
}
