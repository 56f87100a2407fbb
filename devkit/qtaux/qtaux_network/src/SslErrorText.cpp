/*
 * Turns Qt's SSL errors into text for logs and messages. The functions build on each other: the
 * list form calls the single form for each error, and that one looks up the enumerator's name.
 */
#include "SslErrorText.h"

#include <QStringList>

// The table is positional: inserting, dropping or moving an entry gives every later value a wrong
// name. New enumerators belong at the end, in the order of their values.
QString sslErrorName(QSslError::SslError error)
{
    // Indexed by the enumerator's value, 0 to 36.
    static const char *const kNames[] = {"NoError",
                                         "UnableToGetIssuerCertificate",
                                         "UnableToDecryptCertificateSignature",
                                         "UnableToDecodeIssuerPublicKey",
                                         "CertificateSignatureFailed",
                                         "CertificateNotYetValid",
                                         "CertificateExpired",
                                         "InvalidNotBeforeField",
                                         "InvalidNotAfterField",
                                         "SelfSignedCertificate",
                                         "SelfSignedCertificateInChain",
                                         "UnableToGetLocalIssuerCertificate",
                                         "UnableToVerifyFirstCertificate",
                                         "CertificateRevoked",
                                         "InvalidCaCertificate",
                                         "PathLengthExceeded",
                                         "InvalidPurpose",
                                         "CertificateUntrusted",
                                         "CertificateRejected",
                                         "SubjectIssuerMismatch",
                                         "AuthorityIssuerSerialNumberMismatch",
                                         "NoPeerCertificate",
                                         "HostNameMismatch",
                                         "NoSslSupport",
                                         "CertificateBlacklisted",
                                         "CertificateStatusUnknown",
                                         "OcspNoResponseFound",
                                         "OcspMalformedRequest",
                                         "OcspMalformedResponse",
                                         "OcspInternalError",
                                         "OcspTryLater",
                                         "OcspSigRequred",
                                         "OcspUnauthorized",
                                         "OcspResponseCannotBeTrusted",
                                         "OcspResponseCertIdUnknown",
                                         "OcspResponseExpired",
                                         "OcspStatusUnknown"};
    const int value = int(error);
    // UnspecifiedError lies below the table's first index, so it is answered apart.
    if (value == -1)
        return QStringLiteral("UnspecifiedError");
    // The upper bound follows the table's own size, 37 entries: 22 gives "HostNameMismatch", while
    // 37 falls through to the number. The lower bound keeps other negative values from indexing
    // before the array.
    if (value >= 0 && value < int(std::size(kNames)))
        return QString::fromLatin1(kNames[value]);
    return QString::number(value);
}

QString sslErrorToText(const QSslError &error)
{
    // The name stays the same in every language, while errorString() is Qt's wording and may be
    // translated. Nothing is escaped, so a comma or bracket in that wording appears as it is; the
    // result is for reading, not for parsing.
    return QStringLiteral("QSslError[") + QStringLiteral("error=") + sslErrorName(error.error())
        + QStringLiteral(", errorString=") + error.errorString() + QStringLiteral("]");
}

QString sslErrorsToText(const QList<QSslError> &errors)
{
    // Joining puts separators only between entries: no errors give "{}", and a single one has no
    // comma after its closing bracket.
    QStringList texts;
    for (const QSslError &error : errors)
        texts << sslErrorToText(error);
    return QStringLiteral("{") + texts.join(QStringLiteral(", ")) + QStringLiteral("}");
}
