/*
 * Runs the general name rules first, then looks the name up in the user engine.
 */
#include "QuorixUserNameInputValidator.h"

#include "Engine.h"
#include "UserEngine.h"

QuorixUserNameInputValidator::QuorixUserNameInputValidator(Engine *engine, QObject *parent)
    : UserNameInputValidator(parent)
    , m_engine(engine)
{ }

InputValidationResult QuorixUserNameInputValidator::validate(const QString &input) const
{
    const InputValidationResult result = UserNameInputValidator::validate(input);
    // A name that breaks the general rules keeps the base class's result, and no lookup is made.
    if (!result.isAcceptable())
        return result;
    // A null user means the name is free.
    if (m_engine->userEngine()->findUserByUserName(input).isNull())
        return result;
    // Not localised: the name is the message.
    return {false, input, QStringLiteral("The \"%1\" username is already taken").arg(input),
            kErrorColour};
}
