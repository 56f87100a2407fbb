#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include "UserPropertyKey.h"

// Which directory attribute fills which profile field. Only the mappable
// profile keys can be mapped: rights and account flags never come from
// directory data.
class DirectoryFieldMapping
{
public:
    // Every mappable key mapped to an empty name, meaning "not filled".
    DirectoryFieldMapping();

    static DirectoryFieldMapping defaultMapping();
    static const QList<UserPropertyKey> &mappableUserPropertyKeys();
    static bool isMappable(UserPropertyKey key);

    // The name mapped to the key, empty when there is none.
    QString attributeName(UserPropertyKey key) const;

    bool operator==(const DirectoryFieldMapping &other) const = default;

    QByteArray toByteArray() const;
    static DirectoryFieldMapping fromByteArray(const QByteArray &bytes);

    QString toString() const;

private:
    QMap<UserPropertyKey, QString> m_map;
};
