#pragma once

#include "SslCertificate.h"
#include "WaitUntil.h"

namespace network_test {

// One self-signed certificate for the whole run: a 4096-bit key takes a
// while to make.
inline const SslCertificate &selfSignedCertificate()
{
    static const SslCertificate certificate = createSelfSignedSslCertificate(nullptr);
    return certificate;
}

} // namespace network_test
