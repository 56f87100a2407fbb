#pragma once

#include <QString>

// The verdict of a validator: whether the input may be used, the input as the
// caller should keep it, and a message with the colour to show it in.
class InputValidationResult
{
public:
    InputValidationResult();
    InputValidationResult(bool acceptable, const QString &input, const QString &message,
                          const QString &colour);

    bool isAcceptable() const { return m_acceptable; }
    QString input() const { return m_input; }
    QString message() const { return m_message; }
    // "#rrggbb" in lower-case hexadecimal.
    QString colour() const { return m_colour; }

    bool operator==(const InputValidationResult &other) const = default;

private:
    bool m_acceptable;
    QString m_input;
    QString m_message;
    QString m_colour;
};
