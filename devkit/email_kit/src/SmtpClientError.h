#pragma once

#include <QMetaType>
#include <QString>

// The outcome of one queued mail.
class SmtpClientError
{
public:
    enum Code {
        NoError = 0,
        ConnectionError = 1,
        AuthError = 2,
        SmtpServerError = 3,
        InconsistentStateError = 4,
    };

    SmtpClientError(Code code = NoError)
        : m_code(code)
    { }

    Code code() const { return m_code; }
    int value() const { return int(m_code); }
    // English text of the error; empty for NoError.
    QString description() const;

    bool operator==(const SmtpClientError &other) const = default;

private:
    Code m_code;
};

Q_DECLARE_METATYPE(SmtpClientError)
