#pragma once

#include <QString>

// The answer to "may this user do that": a flag and, for many denials, the
// reason the client is shown.
class Permission
{
public:
    Permission(bool isGranted, const QString &reason)
        : m_isGranted(isGranted)
        , m_reason(reason)
    { }

    static Permission granted() { return Permission(true, QString()); }
    static Permission denied(const QString &reason = QString())
    {
        return Permission(false, reason);
    }

    bool isGranted() const { return m_isGranted; }
    const QString &reason() const { return m_reason; }

    // "Permission granted." or "Permission denied[: reason]." as the client
    // reads it; a granted answer never shows its reason.
    QString toString() const;

    bool operator==(const Permission &other) const
    {
        return m_isGranted == other.m_isGranted && m_reason == other.m_reason;
    }
    bool operator!=(const Permission &other) const { return !(*this == other); }

private:
    bool m_isGranted;
    QString m_reason;
};
