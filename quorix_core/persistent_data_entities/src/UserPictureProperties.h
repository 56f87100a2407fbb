#pragma once

#include <QByteArray>
#include <QString>

// The settings of a user picture: none yet, stored as an empty blob so that
// fields can be added without a change of table.
class UserPictureProperties
{
public:
    UserPictureProperties() = default;

    static UserPictureProperties fromByteArray(const QByteArray &bytes);
    QByteArray toByteArray() const { return QByteArray(); }
    QString toString() const;

    bool operator==(const UserPictureProperties &) const { return true; }
    bool operator!=(const UserPictureProperties &) const { return false; }
};
