/*
 * Parses and prints host and port pairs. Text that cannot be parsed gives a null value, while
 * isValid is stricter and also refuses port 0.
 */
#include "HostPort.h"

#include "ToStringBuilder.h"

HostPort::HostPort()
    : m_isNull(true)
    , m_port(0)
{ }

HostPort::HostPort(const QString &host, quint16 port)
    : m_isNull(false)
    , m_host(host)
    , m_port(port)
{ }

HostPort HostPort::fromString(const QString &text)
{
    // The last colon, so that "[::1]:80" splits into "[::1]" and "80" although the host has colons
    // itself.
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon < 0) {
        return HostPort();
    }
    const QString host = text.left(colon).trimmed();
    if (host.isEmpty()) {
        return HostPort();
    }
    // Only digits: a sign is refused even where the number conversion would
    // take it.
    const QString portText = text.mid(colon + 1).trimmed();
    if (portText.startsWith(QLatin1Char('+')) || portText.startsWith(QLatin1Char('-'))) {
        return HostPort();
    }
    bool ok = false;
    // Fails for empty text and for numbers above 65535. Port 0 passes: "host:0" gives a value that
    // is not null, yet not valid.
    const quint16 port = portText.toUShort(&ok, 10);
    if (!ok) {
        return HostPort();
    }
    return HostPort(host, port);
}

bool HostPort::isValid() const
{
    return !m_isNull && !m_host.trimmed().isEmpty() && m_port != 0;
}

QString HostPort::toHostPortString() const
{
    return m_host + QLatin1Char(':') + QString::number(m_port);
}

QString HostPort::toString() const
{
    ToStringBuilder builder(QStringLiteral("HostPort"));
    builder.add(QStringLiteral("m_isNull"), m_isNull);
    builder.add(QStringLiteral("m_host"), m_host);
    builder.add(QStringLiteral("m_port"), int(m_port));
    return builder.toString();
}
