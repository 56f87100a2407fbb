#pragma once

#include "input_validators/AbstractInputValidator.h"

// Accepts passwords of 1 to 128 characters. With the strength check on, the
// characters must be printable ASCII without spaces and the message tells the
// strength; the strength never makes a password unacceptable.
class PasswordInputValidator : public AbstractInputValidator
{
    Q_OBJECT
public:
    // strengthCheck 0 turns the character check and the strength text off.
    explicit PasswordInputValidator(qint32 strengthCheck, QObject *parent = nullptr);

    InputValidationResult validate(const QString &input) const override;
    QString hintText() const override;

private:
    qint32 m_strengthCheck;
};
