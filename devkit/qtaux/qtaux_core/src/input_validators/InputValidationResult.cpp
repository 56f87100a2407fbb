#include "input_validators/InputValidationResult.h"

InputValidationResult::InputValidationResult()
    : m_acceptable(false)
{ }

InputValidationResult::InputValidationResult(bool acceptable, const QString &input,
                                             const QString &message, const QString &colour)
    : m_acceptable(acceptable)
    , m_input(input)
    , m_message(message)
    , m_colour(colour)
{ }
