#include "impl/ServerOptionSecrets.h"

namespace network_message_processor_impl {

namespace {

SmtpServerOptions withPassword(const SmtpServerOptions &options, const QString &password)
{
    return SmtpServerOptions(options.smtpServerHost(), options.smtpServerPort(), options.userName(),
                             password, options.senderEmail(), options.senderDisplayName(),
                             options.useSmtpsProtocol(),
                             options.isUnencryptedSmtpConnectionAllowed());
}

} // namespace

SmtpServerOptions ServerOptionSecrets::withoutSecrets(const SmtpServerOptions &options)
{
    if (options.isNull())
        return options;
    return withPassword(options, QString());
}

DirectoryServerOptions ServerOptionSecrets::withoutSecrets(const DirectoryServerOptions &options)
{
    if (options.isNull())
        return options;
    return DirectoryServerOptions(
        options.isDirectoryServerEnabled(), options.hostPort(), options.isSslEnabled(),
        options.adminDn(), QString(), options.baseDnForUserAuth(), options.attrNameForUserAuth(),
        options.isUserSyncEnabled(), options.userSyncIntervalInMillis(), options.fieldMapping());
}

ServerSslOptions ServerOptionSecrets::withoutSecrets(const ServerSslOptions &options)
{
    if (options.isNull())
        return options;
    return ServerSslOptions(options.isUseCaCertificateForSsl(), options.caCertificateInPem(),
                            QString(), QString());
}

SmtpServerOptions ServerOptionSecrets::withStoredPassword(const SmtpServerOptions &sent,
                                                          const SmtpServerOptions &stored)
{
    if (sent.isNull() || !sent.password().isEmpty() || stored.isNull())
        return sent;
    return withPassword(sent, stored.password());
}

} // namespace network_message_processor_impl
