#pragma once

#include <QMetaType>
#include <QSharedPointer>
#include <QString>

#include "Response.h"

// The answer of a request handled for the web API: the response, or none
// and the reason.
class RequestResult
{
public:
    RequestResult() = default;
    RequestResult(QSharedPointer<client_server_protocol::Response> response,
                  const QString &errorText)
        : m_response(std::move(response))
        , m_errorText(errorText)
    { }

    const QSharedPointer<client_server_protocol::Response> &response() const { return m_response; }
    const QString &errorText() const { return m_errorText; }

private:
    QSharedPointer<client_server_protocol::Response> m_response;
    QString m_errorText;
};

Q_DECLARE_METATYPE(RequestResult)
