#include "impl/AdministratorCommand.h"

#include <QDateTime>
#include <QDebug>

#include "Engine.h"
#include "QuorixUserNameInputValidator.h"
#include "User.h"
#include "UserEngine.h"
#include "UserProperties.h"
#include "UserStatus.h"
#include "impl/CommandLineOptions.h"
#include "impl/PasswordReader.h"
#include "input_validators/PasswordInputValidator.h"

namespace quorix_server_app_impl {

namespace {

// The strength check on: printable ASCII only.
constexpr qint32 kPasswordStrengthCheck = 1;

} // namespace

bool AdministratorCommand::run(const CommandLineOptions &options, Engine *engine)
{
    if (options.isCreateAdminRequested())
        return createAdministrator(options, engine);
    if (options.isChangePasswordRequested())
        return changePassword(options, engine);
    return true;
}

bool AdministratorCommand::createAdministrator(const CommandLineOptions &options, Engine *engine)
{
    const QString &userName = options.userName();
    qInfo().noquote() << QStringLiteral("Creating administrator \"%1\"...").arg(userName);
    // Also refuses a name that is taken already.
    const InputValidationResult nameResult
        = QuorixUserNameInputValidator(engine, nullptr).validate(userName);
    if (!nameResult.isAcceptable()) {
        qCritical().noquote() << QStringLiteral("Cannot create administrator \"%1\": %2")
                                     .arg(userName, nameResult.message());
        return false;
    }
    QString password;
    if (!acceptablePassword(options, &password)) {
        qCritical().noquote() << QStringLiteral(
                                     "Cannot create administrator \"%1\": the password is not "
                                     "acceptable.")
                                     .arg(userName);
        return false;
    }

    UserEngine *userEngine = engine->userEngine();
    const qint64 nowUtcMillis = QDateTime::currentMSecsSinceEpoch();
    userEngine->createUser(User(userEngine->nextUserId(), userName, User::passwordHash(password),
                                UserStatus::Active, true, UserProperties(), nowUtcMillis,
                                nowUtcMillis));
    qInfo().noquote() << QStringLiteral("Administrator \"%1\" created.").arg(userName);
    return true;
}

bool AdministratorCommand::changePassword(const CommandLineOptions &options, Engine *engine)
{
    const QString &userName = options.userName();
    qInfo().noquote() << QStringLiteral("Changing the password of user \"%1\"...").arg(userName);
    UserEngine *userEngine = engine->userEngine();
    const User user = userEngine->findUserByUserName(userName);
    if (user.isNull()) {
        qCritical().noquote() << QStringLiteral(
                                     "Cannot change the password of user \"%1\": no such user.")
                                     .arg(userName);
        return false;
    }
    QString password;
    if (!acceptablePassword(options, &password)) {
        qCritical().noquote() << QStringLiteral("Cannot change the password of user \"%1\": the "
                                                "password is not acceptable.")
                                     .arg(userName);
        return false;
    }

    UserProperties properties = user.properties();
    properties.setIsUserForcedToChangeItsPassword(false);
    userEngine->updateUser(User(user.userId(), user.userName(), User::passwordHash(password),
                                user.status(), user.isAdmin(), properties, user.createdUtcMillis(),
                                QDateTime::currentMSecsSinceEpoch()));
    qInfo().noquote() << QStringLiteral("Password of user \"%1\" changed.").arg(userName);
    return true;
}

bool AdministratorCommand::acceptablePassword(const CommandLineOptions &options, QString *password)
{
    if (options.hasPassword()) {
        *password = options.password();
    } else if (!PasswordReader::readLine(QStringLiteral("Password: "), password)) {
        qCritical() << "No password on the standard input.";
        return false;
    }
    const InputValidationResult result
        = PasswordInputValidator(kPasswordStrengthCheck, nullptr).validate(*password);
    if (!result.isAcceptable()) {
        // The verdict's message names the rule, never the password.
        qCritical().noquote() << result.message();
        return false;
    }
    return true;
}

} // namespace quorix_server_app_impl
