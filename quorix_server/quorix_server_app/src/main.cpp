#include <QCoreApplication>
#include <QTextStream>

#include "prime/Version.h"

namespace {
const Version kApplicationVersion(2, 5, 1, 25031806);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorix"));
    QCoreApplication::setApplicationName(QStringLiteral("Quorix Server"));
    QCoreApplication::setApplicationVersion(kApplicationVersion.toString());

    QTextStream out(stdout);
    out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion()
        << Qt::endl;
    return 0;
}
