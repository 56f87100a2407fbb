#pragma once

#include <QString>

// A four-part version number: major.minor.patch.build.
class Version
{
public:
    Version();
    Version(int major, int minor, int patch, int build);

    // Parses one to four dotted decimal parts; missing parts are 0.
    static Version fromString(const QString &text);

    bool isNull() const { return m_isNull; }
    int major() const { return m_major; }
    int minor() const { return m_minor; }
    int patch() const { return m_patch; }
    int build() const { return m_build; }

    QString toString() const;
    QString toStringWithoutBuild() const;

    bool operator==(const Version &other) const = default;

private:
    bool m_isNull;
    int m_major;
    int m_minor;
    int m_patch;
    int m_build;
};
