#pragma once

#include "LdapSearchResultEntry.h"

#include <QList>
#include <QObject>
#include <QString>

// The outcome of one search; it emits stateChanged once, when the search
// ends. Only Success means the entry list is the whole answer: a search cut
// short by a size or time limit ends as ResultError with what arrived.
class LdapSearchResults : public QObject
{
    Q_OBJECT
public:
    enum State {
        InProgress = 0,
        Success = 1,
        // The server ended the search with a result code other than success.
        ResultError = 2,
        // The connection failed, closed or timed out before the search ended,
        // or the search could not be sent.
        ConnectionFailure = 3,
    };

    using QObject::QObject;

    virtual int state() const = 0;
    virtual const QList<LdapSearchResultEntry> &entries() const = 0;
    // The server's result code; -1 while none has arrived.
    virtual int resultCode() const = 0;
    virtual QString diagnosticMessage() const = 0;

signals:
    void stateChanged();
};
