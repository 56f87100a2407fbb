#include "input_validators/UserNameInputValidator.h"

#include "input_validators/TextLanguage.h"

namespace {

QString userNameHintText()
{
    return localizedText(makeLocalizedTextMap({
        {TextLanguage::English,
         QStringLiteral("Username must be unique, from %1 to %2 characters long and contain "
                        "ASCII printable characters only.")},
        {TextLanguage::Russian,
         QStringLiteral("Имя пользователя должно быть уникальным, длиной от %1 до %2 символов и "
                        "содержать только печатные символы ASCII.")},
        {TextLanguage::Turkish,
         QStringLiteral("Kullanıcı adı benzersiz olmalı, %1 ile %2 karakter uzunluğunda ve "
                        "yalnızca ASCII yazdırılabilir karakterler içermelidir.")},
    }));
}

QString userNameRefusalText()
{
    return localizedText(makeLocalizedTextMap({
        {TextLanguage::English, QStringLiteral("Use ASCII printable characters only")},
        {TextLanguage::Russian, QStringLiteral("Используйте только печатные символы ASCII")},
        {TextLanguage::Turkish, QStringLiteral("Sadece ASCII yazdırılabilir karakterler kullanın")},
    }));
}

bool isPrintableAsciiWithoutSpace(QChar c)
{
    return c.unicode() >= 33 && c.unicode() <= 126;
}

} // namespace

UserNameInputValidator::UserNameInputValidator(QObject *parent)
    : AbstractInputValidator(1, 128, parent)
{ }

InputValidationResult UserNameInputValidator::validate(const QString &input) const
{
    const InputValidationResult lengthResult = AbstractInputValidator::validate(input);
    if (!lengthResult.isAcceptable())
        return lengthResult;

    QString kept;
    kept.reserve(input.size());
    bool refused = false;
    for (const QChar c : input) {
        if (isPrintableAsciiWithoutSpace(c))
            kept.append(c);
        else
            refused = true;
    }
    return {!refused, kept, refused ? userNameRefusalText() : QString(), kErrorColour};
}

QString UserNameInputValidator::hintText() const
{
    return userNameHintText().arg(minLength()).arg(maxLength());
}
