#pragma once

#include <QList>
#include <QSslError>
#include <QString>

// The enumerator name as Qt spells it; the decimal number for values outside
// the enumeration.
QString sslErrorName(QSslError::SslError error);
// "QSslError[error=NAME, errorString=TEXT]"
QString sslErrorToText(const QSslError &error);
// "{" + each error's text joined by ", " + "}"
QString sslErrorsToText(const QList<QSslError> &errors);
