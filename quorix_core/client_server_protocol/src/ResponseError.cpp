/*
 * Turns a response's error into bytes and back, with one rule on both sides: no bytes at all mean
 * success. Reading has two steps that can each fail, splitting the bytes into an argument list and
 * then taking a code and a text from it, and either failure comes out as CommonError. The reads
 * must keep the order in which toByteArray adds the items, code first and text second.
 */
#include "ResponseError.h"

#include <QDebug>

#include "prime/StringUtil.h"
#include "prime/ToStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

ResponseError::ResponseError(const QString &errorText)
    : m_errorCode(ResponseErrorCode::CommonError)
    , m_errorText(errorText)
{ }

ResponseError::ResponseError(ResponseErrorCode errorCode, const QString &errorText)
    : m_errorCode(errorCode)
    , m_errorText(errorText)
{ }

// Bytes that are there but unreadable still say that the request failed:
// reading them as NoError would turn a damaged failure into a success.
ResponseError ResponseError::fromByteArray(const QByteArray &serializedResponseError)
{
    return fromByteArray(serializedResponseError, ArgList::Hiding::SecretIndexes);
}

ResponseError ResponseError::fromByteArray(const QByteArray &serializedResponseError,
                                           ArgList::Hiding hiding)
{
    if (serializedResponseError.isEmpty()) {
        return ResponseError();
    }
    ArgList args;
    if (!ArgList::fromByteArray(serializedResponseError, &args)) {
        qCritical() << "Invalid serializedResponseError";
        return ResponseError(ResponseErrorCode::CommonError, QString());
    }
    ArgReader it(args);
    const qint8 code = it.readInt8();
    const QString text = it.readString();
    // The reader is asked once, after both reads, so code and text must not be used before this
    // test.
    if (it.hasError()) {
        qCritical() << QString(QStringLiteral("Wrong args; it=") + it.toString(hiding));
        return ResponseError(ResponseErrorCode::CommonError, QString());
    }
    // fromInt turns a number it does not know into CommonError, but the text is kept: code 9 with
    // the text "busy" becomes CommonError with "busy".
    return ResponseError(ResponseErrorCode::fromInt(code), text);
}

QByteArray ResponseError::toByteArray() const
{
    // A text set beside NoError is not sent, so after a round trip operator== finds such an error
    // unequal to the one that was written.
    if (m_errorCode == ResponseErrorCode::NoError) {
        return QByteArray();
    }
    ArgList args;
    args.addInt8(m_errorCode.value());
    args.addString(m_errorText);
    return args.toByteArray();
}

QString ResponseError::toString() const
{
    ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("client_server_protocol::ResponseError::toString")));
    builder.add(QStringLiteral("m_errorCode.name()"), m_errorCode.name());
    builder.add(QStringLiteral("m_errorText"), m_errorText);
    return builder.toString();
}

} // namespace client_server_protocol
