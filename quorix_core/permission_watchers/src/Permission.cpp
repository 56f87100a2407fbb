/*
 * Renders a permission as one sentence ending in a full stop.
 */
#include "Permission.h"

QString Permission::toString() const
{
    QString text = QStringLiteral("Permission ");
    if (m_isGranted) {
        text += QStringLiteral("granted");
    } else {
        text += QStringLiteral("denied");
        if (!m_reason.isEmpty())
            text += QStringLiteral(": ") + m_reason;
    }
    // A reason such as "No access." already ends the sentence, so no second stop follows.
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}
