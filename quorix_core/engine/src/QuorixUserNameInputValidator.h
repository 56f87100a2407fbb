#pragma once

#include "input_validators/UserNameInputValidator.h"

class Engine;

// The general user-name rules, and the name must not belong to anyone yet.
class QuorixUserNameInputValidator : public UserNameInputValidator
{
    Q_OBJECT
public:
    QuorixUserNameInputValidator(Engine *engine, QObject *parent);

    InputValidationResult validate(const QString &input) const override;

private:
    Engine *const m_engine;
};
