#include "LoginResponseStatus.h"

#include <QDebug>

namespace {

struct Row
{
    LoginResponseStatus::Value value;
    const char *name;
};

constexpr Row kRows[] = {
    {LoginResponseStatus::Success, "Success"},
    {LoginResponseStatus::NoSuchUserError, "NoSuchUserError"},
    {LoginResponseStatus::InvalidPasswordError, "InvalidPasswordError"},
    {LoginResponseStatus::UnknownError, "UnknownError"},
    {LoginResponseStatus::AccountIsNotActiveError, "AccountIsNotActiveError"},
    {LoginResponseStatus::DirectoryServerInvalidCredentialsError,
     "DirectoryServerInvalidCredentialsError"},
    {LoginResponseStatus::DirectoryServerUnavailableError, "DirectoryServerUnavailableError"},
    {LoginResponseStatus::DirectoryServerMisconfigurationError,
     "DirectoryServerMisconfigurationError"},
    {LoginResponseStatus::DirectoryServerDuplicateUsersError, "DirectoryServerDuplicateUsersError"},
    {LoginResponseStatus::DirectoryServerUserSearchError, "DirectoryServerUserSearchError"},
    {LoginResponseStatus::DirectoryServerUnsupportedUserNameError,
     "DirectoryServerUnsupportedUserNameError"},
};

} // namespace

LoginResponseStatus LoginResponseStatus::fromInt(int value)
{
    for (const Row &row : kRows) {
        if (row.value == value) {
            return row.value;
        }
    }
    qCritical() << "Unexpected value:" << value;
    return UnknownError;
}

QList<LoginResponseStatus> LoginResponseStatus::values()
{
    QList<LoginResponseStatus> all;
    for (const Row &row : kRows) {
        all.append(row.value);
    }
    return all;
}

QString LoginResponseStatus::name() const
{
    for (const Row &row : kRows) {
        if (row.value == m_value) {
            return QLatin1String(row.name);
        }
    }
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(m_value);
}
