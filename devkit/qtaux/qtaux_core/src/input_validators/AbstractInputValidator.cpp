#include "input_validators/AbstractInputValidator.h"

#include "input_validators/TextLanguage.h"

const QString AbstractInputValidator::kErrorColour = QStringLiteral("#ff0000");

AbstractInputValidator::AbstractInputValidator(qint32 minLength, qint32 maxLength, QObject *parent)
    : QObject(parent)
    , m_minLength(minLength)
    , m_maxLength(maxLength)
{ }

InputValidationResult AbstractInputValidator::validate(const QString &input) const
{
    const qsizetype length = input.size();
    if (length < m_minLength)
        return {false, input, minLengthText().arg(m_minLength), kErrorColour};
    if (length > m_maxLength)
        return {false, input, maxLengthText().arg(m_maxLength), kErrorColour};
    // Every result carries a colour, even one without a message.
    return {true, input, QString(), kErrorColour};
}

QString AbstractInputValidator::hintText() const
{
    return lengthRangeText().arg(m_minLength).arg(m_maxLength);
}
