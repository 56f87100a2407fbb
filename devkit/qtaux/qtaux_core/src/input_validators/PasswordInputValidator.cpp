#include "input_validators/PasswordInputValidator.h"

#include "input_validators/PasswordStrength.h"
#include "input_validators/TextLanguage.h"

namespace {

QString passwordHintText()
{
    return localizedText(makeLocalizedTextMap({
        {TextLanguage::English,
         QStringLiteral("Password must be from %1 to %2 characters long. It should be mix of "
                        "upper and lower case Latin letters, numbers and special characters.")},
        {TextLanguage::Russian,
         QStringLiteral("Пароль должен быть длиной от %1 до %2 символов. Он должен состоять из "
                        "заглавных и строчных латинских букв, цифр и специальных символов.")},
        {TextLanguage::Turkish,
         QStringLiteral("Şifre %1 ile %2 karakter uzunluğunda olmalıdır. Büyük ve küçük Latin "
                        "harfleri, rakamlar ve özel karakterlerin karışımını içermelidir.")},
    }));
}

QString passwordRefusalText()
{
    return localizedText(makeLocalizedTextMap({
        {TextLanguage::English,
         QStringLiteral("Use Latin letters, numbers and special characters")},
        {TextLanguage::Russian,
         QStringLiteral("Используйте латинские буквы, цифры и специальные символы")},
        {TextLanguage::Turkish,
         QStringLiteral("Latin harfleri, rakamlar ve özel karakterler kullanın")},
    }));
}

QString strengthLabelText()
{
    return localizedText(makeLocalizedTextMap({
        {TextLanguage::English, QStringLiteral("Strength")},
        {TextLanguage::Russian, QStringLiteral("Надежность")},
        {TextLanguage::Turkish, QStringLiteral("Dayanıklılık")},
    }));
}

} // namespace

PasswordInputValidator::PasswordInputValidator(qint32 strengthCheck, QObject *parent)
    : AbstractInputValidator(1, 128, parent)
    , m_strengthCheck(strengthCheck)
{ }

InputValidationResult PasswordInputValidator::validate(const QString &input) const
{
    const InputValidationResult lengthResult = AbstractInputValidator::validate(input);
    if (!lengthResult.isAcceptable() || m_strengthCheck == 0)
        return lengthResult;

    bool refused = false;
    for (const QChar c : input) {
        if (c.unicode() < 33 || c.unicode() > 126) {
            refused = true;
            break;
        }
    }
    if (refused)
        return {false, input, passwordRefusalText(), kErrorColour};

    const PasswordStrength strength = PasswordStrength::fromPassword(input);
    return {true, input, strengthLabelText() + QStringLiteral(": ") + strength.displayName(),
            strength.colour()};
}

QString PasswordInputValidator::hintText() const
{
    return passwordHintText().arg(minLength()).arg(maxLength());
}
