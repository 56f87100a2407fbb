#pragma once

#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// The outcome class of a response; one signed byte on the wire.
class ResponseErrorCode
{
public:
    enum Value : qint8 {
        NoError = 0,
        CommonError = 1,
        ClientError = 2,
        ServerError = 3,
    };

    constexpr ResponseErrorCode(Value value = NoError)
        : m_value(value)
    { }

    // The code with that number; any other number is logged and gives
    // CommonError, so an unknown failure still reads as a failure.
    static ResponseErrorCode fromInt(int value);
    QString name() const;
    constexpr Value value() const { return m_value; }

    constexpr bool operator==(const ResponseErrorCode &other) const = default;

private:
    Value m_value;
};

} // namespace client_server_protocol
