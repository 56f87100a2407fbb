#pragma once

#include <QByteArray>
#include <QString>

#include "ResponseErrorCode.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The error a response carries: a code and a text for the user.
class ResponseError
{
public:
    ResponseError() = default;
    // A CommonError with this text, the usual refusal.
    explicit ResponseError(const QString &errorText);
    ResponseError(ResponseErrorCode errorCode, const QString &errorText);

    ResponseErrorCode errorCode() const { return m_errorCode; }
    const QString &errorText() const { return m_errorText; }

    // Never fails: empty bytes are NoError; bytes that cannot be read are
    // logged and give CommonError with an empty text.
    static ResponseError fromByteArray(const QByteArray &serializedResponseError);
    // The same, for the error item of a message that carries a secret: the
    // item may be a displaced secret, so its log shows no text or bytes.
    static ResponseError fromByteArray(const QByteArray &serializedResponseError,
                                       ArgList::Hiding hiding);
    // Empty for NoError, whatever the text; else an Int8 code and a String.
    QByteArray toByteArray() const;
    QString toString() const;

    bool operator==(const ResponseError &other) const = default;

private:
    ResponseErrorCode m_errorCode;
    QString m_errorText;
};

} // namespace client_server_protocol
