#include "input_validators/TextLanguage.h"

qint32 currentTextLanguage = static_cast<qint32>(TextLanguage::English);

LocalizedTextMap makeLocalizedTextMap(std::initializer_list<std::pair<TextLanguage, QString>> texts)
{
    LocalizedTextMap map;
    for (qint32 language = 0; language <= 8; ++language)
        map.insert(language, QString());
    for (const auto &[language, text] : texts)
        map.insert(static_cast<qint32>(language), text);
    return map;
}

QString localizedText(const LocalizedTextMap &texts)
{
    const QString current = texts.value(currentTextLanguage);
    if (!current.isEmpty())
        return current;
    return texts.value(static_cast<qint32>(TextLanguage::English));
}

QString lengthRangeText()
{
    static const LocalizedTextMap texts = makeLocalizedTextMap({
        {TextLanguage::German,
         QStringLiteral("Das Feld muss zwischen %1 und %2 Zeichen lang sein.")},
        {TextLanguage::English, QStringLiteral("The field must be from %1 to %2 characters long.")},
        // The two zero-width spaces belong to the text as shown to users.
        {TextLanguage::French,
         QString::fromUtf8("Le champ doit contenir entre %1 et %2 \u200b\u200bcaract\u00e8res.")},
        {TextLanguage::Russian, QStringLiteral("Поле должно иметь длину от %1 до %2 символов.")},
        {TextLanguage::Turkish, QStringLiteral("Alan %1 ile %2 karakter uzunluğunda olmalıdır.")},
        {TextLanguage::ChineseSimplified, QStringLiteral("该字段的长度必须为 %1 到 %2 个字符。")},
    });
    return localizedText(texts);
}

QString minLengthText()
{
    static const LocalizedTextMap texts = makeLocalizedTextMap({
        {TextLanguage::German, QStringLiteral("Muss mindestens %1 Zeichen lang sein")},
        {TextLanguage::English, QStringLiteral("Must be min %1 character(s) long")},
        {TextLanguage::French, QStringLiteral("Doit comporter au moins %1 caractères")},
        {TextLanguage::Russian, QStringLiteral("Должно быть не менее %1 символов")},
        {TextLanguage::Turkish, QStringLiteral("En az %1 karakter uzunluğunda olmalıdır")},
        {TextLanguage::ChineseSimplified, QStringLiteral("长度必须至少为 %1 个字符")},
    });
    return localizedText(texts);
}

QString maxLengthText()
{
    static const LocalizedTextMap texts = makeLocalizedTextMap({
        {TextLanguage::German, QStringLiteral("Darf maximal %1 Zeichen lang sein")},
        {TextLanguage::English, QStringLiteral("Must be max %1 character(s) long")},
        {TextLanguage::French, QStringLiteral("Doit contenir au maximum %1 caractère(s)")},
        {TextLanguage::Russian, QStringLiteral("Должно быть не более %1 символов")},
        {TextLanguage::Turkish, QStringLiteral("En fazla %1 karakter uzunluğunda olmalıdır")},
        {TextLanguage::ChineseSimplified, QStringLiteral("长度不得超过 %1 个字符")},
    });
    return localizedText(texts);
}
