#pragma once

#include <QString>

// A TCP endpoint: a host text (name or address literal) and a port.
class HostPort
{
public:
    HostPort();
    HostPort(const QString &host, quint16 port);

    // Parses "HOST:PORT", split at the last colon; null when either part is
    // missing or the port is not a decimal number of 16 bits.
    static HostPort fromString(const QString &text);

    bool isNull() const { return m_isNull; }
    QString host() const { return m_host; }
    quint16 port() const { return m_port; }

    bool isValid() const;
    QString toHostPortString() const;
    QString toString() const;

    bool operator==(const HostPort &other) const = default;

private:
    bool m_isNull;
    QString m_host;
    quint16 m_port;
};
