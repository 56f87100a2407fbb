#pragma once

#include "DirectoryServerOptions.h"
#include "ServerSslOptions.h"
#include "SmtpServerOptions.h"

namespace network_message_processor_impl {

// Secrets of the stored settings never travel back to a client: readers get
// them blanked, and an empty secret sent back keeps the stored one.
class ServerOptionSecrets
{
public:
    static SmtpServerOptions withoutSecrets(const SmtpServerOptions &options);
    static DirectoryServerOptions withoutSecrets(const DirectoryServerOptions &options);
    static ServerSslOptions withoutSecrets(const ServerSslOptions &options);

    static SmtpServerOptions withStoredPassword(const SmtpServerOptions &sent,
                                                const SmtpServerOptions &stored);
};

} // namespace network_message_processor_impl
