#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "EntityPage.h"

// The pages of an entity map in ascending id order. Clients compare the
// list checksum first and the pages only when it differs.
class EntityPageList : public QList<EntityPage>
{
public:
    using QList<EntityPage>::QList;
    EntityPageList(const QList<EntityPage> &other)
        : QList<EntityPage>(other)
    { }

    // SHA-1 over the page checksums in list order; the page ids do not enter.
    QByteArray checksum() const;
    QString toString() const;
};
