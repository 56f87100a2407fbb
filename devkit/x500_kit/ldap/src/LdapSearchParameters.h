/*
 * Carries the settings of a search to the client, which reads them while it encodes the request
 * and sets its timer. There are no setters for single fields.
 */
#pragma once

#include "LdapSearchFilter.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>

// What one search asks for; scope and alias dereferencing take the
// protocol's own numbers.
class LdapSearchParameters
{
public:
    enum Scope { BaseObject = 0, SingleLevel = 1, WholeSubtree = 2 };
    enum DerefAliases {
        NeverDerefAliases = 0,
        DerefInSearching = 1,
        DerefFindingBaseObj = 2,
        DerefAlways = 3
    };

    LdapSearchParameters(const QString &baseObject, int scope, int derefAliases, int sizeLimit,
                         int timeLimitSeconds, bool typesOnly,
                         const QSharedPointer<LdapSearchFilter> &filter,
                         const QStringList &attributes);

    const QString &baseObject() const { return m_baseObject; }
    int scope() const { return m_scope; }
    int derefAliases() const { return m_derefAliases; }
    int sizeLimit() const { return m_sizeLimit; }
    // With 0 the client starts no timer of its own for the search either.
    int timeLimitSeconds() const { return m_timeLimitSeconds; }
    // True asks for attribute types without their values.
    bool typesOnly() const { return m_typesOnly; }
    // May be null; sharing keeps the filter alive after the caller drops its own pointer.
    const QSharedPointer<LdapSearchFilter> &filter() const { return m_filter; }
    // An empty list asks the server for all user attributes.
    const QStringList &attributes() const { return m_attributes; }

private:
    QString m_baseObject;
    int m_scope;
    int m_derefAliases;
    int m_sizeLimit;
    int m_timeLimitSeconds;
    bool m_typesOnly;
    QSharedPointer<LdapSearchFilter> m_filter;
    QStringList m_attributes;
};
