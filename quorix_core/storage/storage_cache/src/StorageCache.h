#pragma once

#include "Storage.h"

#include <QString>

// The storage as the engine sees it: the same data-access objects, answered
// from memory where possible, plus the operations on that memory.
class StorageCache : public Storage
{
    Q_OBJECT
public:
    explicit StorageCache(QObject *parent = nullptr);
    ~StorageCache() override;

    // Drops everything held in memory; the database is not touched.
    virtual void clearCaches() = 0;
    virtual QString toString() const = 0;
    // Writes the derived message data into the database for the next start.
    virtual void saveSnapshot() = 0;
};
