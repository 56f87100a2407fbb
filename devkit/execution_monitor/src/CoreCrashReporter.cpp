#include "CoreCrashReporter.h"

#include <QLoggingCategory>

namespace {

// Log readers find crash reports by this source line, so it stays the same
// whatever the layout of this file.
constexpr int kReportLogLine = 15;

} // namespace

void CoreCrashReporter::onCrashReport(const QString &text)
{
    static const QLoggingCategory category("crash");
    if (category.isCriticalEnabled()) {
        QMessageLogger(__FILE__, kReportLogLine, Q_FUNC_INFO, category.categoryName())
                .critical()
                .noquote()
            << text;
    }
}
