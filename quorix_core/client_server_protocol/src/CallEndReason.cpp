#include "CallEndReason.h"

#include <QDebug>

#include <iterator>

namespace client_server_protocol {

namespace {

constexpr const char *kNames[] = {
    "Failed",     "RemoteEnded", "Canceled", "Declined", "AnsweredElsewhere", "DeclinedElsewhere",
    "Unanswered",
};
constexpr int kCount = int(std::size(kNames));

} // namespace

CallEndReason CallEndReason::fromInt(int value)
{
    if (value >= 0 && value < kCount) {
        return Value(value);
    }
    qCritical().nospace() << "Unexpected CallEndReason value: " << value;
    return Failed;
}

QList<CallEndReason> CallEndReason::values()
{
    QList<CallEndReason> all;
    for (int value = 0; value < kCount; ++value) {
        all.append(Value(value));
    }
    return all;
}

QString CallEndReason::name() const
{
    if (m_value >= 0 && m_value < kCount) {
        return QLatin1String(kNames[m_value]);
    }
    qCritical().nospace() << "Unhandled m_value: " << int(m_value);
    return QString::number(m_value);
}

} // namespace client_server_protocol
