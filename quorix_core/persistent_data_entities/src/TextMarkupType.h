#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtGlobal>

// How a message text is marked up.
// The numbers are what the database, the entity blobs and the protocol carry.
class TextMarkupType
{
public:
    enum Value : qint8 {
        TextPlain = 1,
        TextHtml = 2,
        TextMarkdown = 3,
        TextCode = 4,
        TextLatex = 5,
    };

    // Default-constructed values are TextPlain, the member a number outside the
    // table reads as.
    constexpr TextMarkupType(Value value = TextPlain)
        : m_value(value)
    { }

    // The member with that number; any other number is logged and gives
    // TextPlain.
    static TextMarkupType fromInt(int value);
    QString name() const;
    constexpr Value value() const { return m_value; }

    constexpr bool operator==(const TextMarkupType &other) const
    {
        return m_value == other.m_value;
    }
    constexpr bool operator!=(const TextMarkupType &other) const
    {
        return m_value != other.m_value;
    }
    // Ordered by number, so that the values can key ordered containers.
    constexpr bool operator<(const TextMarkupType &other) const { return m_value < other.m_value; }

private:
    Value m_value;
};

inline size_t qHash(TextMarkupType key, size_t seed = 0) noexcept
{
    return qHash(int(key.value()), seed);
}
