#pragma once

#include <QString>

// A password's strength level from 0 (Unacceptable) to 5 (VeryStrong), rated
// by entropy in steps of 15 bits.
class PasswordStrength
{
public:
    enum Value : qint32 {
        Unacceptable = 0,
        VeryWeak = 1,
        Weak = 2,
        Reasonable = 3,
        Strong = 4,
        VeryStrong = 5,
    };

    PasswordStrength();
    PasswordStrength(Value value);

    static PasswordStrength fromPassword(const QString &password);
    // Bits of a password after runs of equal neighbours are collapsed: 0 for
    // an empty text, minus infinity for one without any counted character.
    static double entropyBits(const QString &password);
    static PasswordStrength fromInt(qint32 value);

    qint32 value() const { return m_value; }
    QString name() const;
    QString displayName() const;
    QString colour() const;

    bool operator==(const PasswordStrength &other) const = default;

private:
    qint32 m_value;
};
