#include "SmtpClientError.h"

QString SmtpClientError::description() const
{
    switch (m_code) {
    case NoError:
        return QString();
    case ConnectionError:
        return QStringLiteral("Connection to SMTP server failed");
    case AuthError:
        return QStringLiteral("Authentication failed");
    case SmtpServerError:
        return QStringLiteral("SMTP server refused the mail");
    case InconsistentStateError:
        return QStringLiteral("SMTP session reached an inconsistent state");
    }
    return QString();
}
