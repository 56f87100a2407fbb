#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// Why a call ended. The wire carries the value as one signed byte.
class CallEndReason
{
public:
    enum Value : qint32 {
        Failed = 0,
        RemoteEnded = 1,
        Canceled = 2,
        Declined = 3,
        AnsweredElsewhere = 4,
        DeclinedElsewhere = 5,
        Unanswered = 6,
    };

    // Default-constructed values are Failed, the member an unknown number
    // reads as.
    constexpr CallEndReason(Value value = Failed)
        : m_value(value)
    { }

    // The member with that number; any other number is logged and gives
    // Failed.
    static CallEndReason fromInt(int value);
    static QList<CallEndReason> values();
    QString name() const;
    constexpr Value value() const { return m_value; }

    constexpr bool operator==(const CallEndReason &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const CallEndReason &other) const { return m_value != other.m_value; }

private:
    Value m_value;
};

} // namespace client_server_protocol
