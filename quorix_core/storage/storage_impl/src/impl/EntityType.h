#pragma once

#include <QtGlobal>

namespace storage_impl {

// The kinds of entity whose ids come from the ID_COUNTER table; the value is
// the row's key, so the numbers must never change.
class EntityType
{
public:
    enum Value : quint8 {
        User = 1,
        Room = 2,
        TextMessage = 3,
        Attachment = 5,
        LocalDataItem = 6,
    };

    constexpr EntityType(Value value)
        : m_value(value)
    { }

    constexpr Value value() const { return m_value; }
    constexpr int intValue() const { return int(m_value); }
    constexpr bool operator==(const EntityType &other) const { return m_value == other.m_value; }

private:
    Value m_value;
};

} // namespace storage_impl
