#include "prime/QtEventDispatcher.h"

#include <QByteArray>
#include <QtGlobal>

namespace QtEventDispatcher {

void useQtOwn()
{
    // Qt reads this whenever it makes a dispatcher: for the application
    // object and for each thread's event loop.
    if (qEnvironmentVariableIsEmpty("QT_NO_GLIB")) {
        qputenv("QT_NO_GLIB", QByteArrayLiteral("1"));
    }
}

} // namespace QtEventDispatcher
