#include "CoreCrashReporter.h"

#include <QLoggingCategory>

void CoreCrashReporter::onCrashReport(const QString &text)
{
    static const QLoggingCategory category("crash");
    if (category.isCriticalEnabled()) {
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO, category.categoryName())
                .critical()
                .noquote()
            << text;
    }
}
