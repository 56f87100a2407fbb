#pragma once

#include "input_validators/AbstractInputValidator.h"

// Accepts user names of 1 to 128 printable ASCII characters without spaces;
// a refused name comes back with the refused characters removed.
class UserNameInputValidator : public AbstractInputValidator
{
    Q_OBJECT
public:
    explicit UserNameInputValidator(QObject *parent = nullptr);

    InputValidationResult validate(const QString &input) const override;
    QString hintText() const override;
};
