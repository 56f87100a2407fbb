#pragma once

#include <QString>

// The crash-report callback of the server: hands the report to the logger as
// a critical message of the category "crash".
class CoreCrashReporter
{
public:
    static void onCrashReport(const QString &text);
};
