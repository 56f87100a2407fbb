#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>

#include "SslCertificate.h"

namespace network_test {

// Runs the event loop until the condition holds or the time is up.
inline bool waitUntil(const std::function<bool()> &condition, int timeoutMillis = 20000)
{
    QDeadlineTimer deadline(timeoutMillis);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// One self-signed certificate for the whole run: a 4096-bit key takes a
// while to make.
inline const SslCertificate &selfSignedCertificate()
{
    static const SslCertificate certificate = createSelfSignedSslCertificate(nullptr);
    return certificate;
}

} // namespace network_test
