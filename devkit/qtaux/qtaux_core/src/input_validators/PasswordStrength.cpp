#include "input_validators/PasswordStrength.h"

#include <QDebug>
#include <cmath>

#include "input_validators/TextLanguage.h"

namespace {

// Digits, upper case, lower case; everything else from 33 to 126 is
// punctuation (32 characters).
constexpr int kDigitPool = 10;
constexpr int kLetterPool = 26;
constexpr int kPunctuationPool = 32;

QString collapseRuns(const QString &text)
{
    QString collapsed;
    collapsed.reserve(text.size());
    for (const QChar c : text) {
        if (collapsed.isEmpty() || collapsed.back() != c)
            collapsed.append(c);
    }
    return collapsed;
}

} // namespace

PasswordStrength::PasswordStrength()
    : m_value(Unacceptable)
{ }

PasswordStrength::PasswordStrength(Value value)
    : m_value(value)
{ }

double PasswordStrength::entropyBits(const QString &password)
{
    const QString collapsed = collapseRuns(password);
    bool hasDigit = false;
    bool hasUpper = false;
    bool hasLower = false;
    bool hasPunctuation = false;
    for (const QChar c : collapsed) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            hasDigit = true;
        else if (u >= 'A' && u <= 'Z')
            hasUpper = true;
        else if (u >= 'a' && u <= 'z')
            hasLower = true;
        else if (u >= 33 && u <= 126)
            hasPunctuation = true;
    }
    const int pool = (hasDigit ? kDigitPool : 0) + (hasUpper ? kLetterPool : 0)
        + (hasLower ? kLetterPool : 0) + (hasPunctuation ? kPunctuationPool : 0);
    // ln(pool^n) / ln 2: 0 for an empty text, minus infinity for pool 0.
    return std::log(std::pow(double(pool), double(collapsed.size()))) / std::log(2.0);
}

PasswordStrength PasswordStrength::fromPassword(const QString &password)
{
    const double levelValue = entropyBits(password) / 15.0;
    // Clamp before converting: minus infinity has no integer value.
    if (!(levelValue >= 1.0))
        return PasswordStrength(VeryWeak);
    if (levelValue >= 5.0)
        return PasswordStrength(VeryStrong);
    return PasswordStrength(static_cast<Value>(static_cast<qint32>(std::trunc(levelValue))));
}

PasswordStrength PasswordStrength::fromInt(qint32 value)
{
    if (value >= Unacceptable && value <= VeryStrong)
        return PasswordStrength(static_cast<Value>(value));
    qCritical() << "Unexpected value:" << value;
    return PasswordStrength(Unacceptable);
}

QString PasswordStrength::name() const
{
    switch (m_value) {
    case Unacceptable:
        return QStringLiteral("Unacceptable");
    case VeryWeak:
        return QStringLiteral("VeryWeak");
    case Weak:
        return QStringLiteral("Weak");
    case Reasonable:
        return QStringLiteral("Reasonable");
    case Strong:
        return QStringLiteral("Strong");
    case VeryStrong:
        return QStringLiteral("VeryStrong");
    }
    qCritical() << "Unexpected m_value:" << m_value;
    return QString::number(m_value);
}

QString PasswordStrength::displayName() const
{
    struct Names
    {
        const char16_t *english;
        const char16_t *russian;
        const char16_t *turkish;
    };
    static constexpr Names kNames[] = {
        {u"Unacceptable", u"Неприемлемый", u"Kabul edilemez"},
        {u"Very weak", u"Очень слабый", u"Çok zayıf"},
        {u"Weak", u"Слабый", u"Zayıf"},
        {u"Reasonable", u"Средний", u"Makul"},
        {u"Strong", u"Сильный", u"Güçlü"},
        {u"Very strong", u"Очень сильный", u"Çok güçlü"},
    };
    if (m_value < Unacceptable || m_value > VeryStrong)
        return name();
    const Names &names = kNames[m_value];
    return localizedText(makeLocalizedTextMap({
        {TextLanguage::English, QString::fromUtf16(names.english)},
        {TextLanguage::Russian, QString::fromUtf16(names.russian)},
        {TextLanguage::Turkish, QString::fromUtf16(names.turkish)},
    }));
}

QString PasswordStrength::colour() const
{
    static const char *const kColours[]
        = {"#ff0000", "#ff8000", "#ffb000", "#d8d800", "#a8f000", "#00e000"};
    if (m_value < Unacceptable || m_value > VeryStrong)
        return QString();
    return QString::fromLatin1(kColours[m_value]);
}
