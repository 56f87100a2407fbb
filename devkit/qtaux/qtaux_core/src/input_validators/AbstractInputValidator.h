#pragma once

#include <QObject>

#include "input_validators/InputValidationResult.h"

// Base of the validators: a length check between two bounds, counted in
// UTF-16 code units.
class AbstractInputValidator : public QObject
{
    Q_OBJECT
public:
    AbstractInputValidator(qint32 minLength, qint32 maxLength, QObject *parent = nullptr);

    virtual InputValidationResult validate(const QString &input) const;
    virtual QString hintText() const;

    qint32 minLength() const { return m_minLength; }
    qint32 maxLength() const { return m_maxLength; }

protected:
    static const QString kErrorColour;

private:
    qint32 m_minLength;
    qint32 m_maxLength;
};
