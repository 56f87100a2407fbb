/*
 * Gives the abstract storage its constructor and an out-of-line defaulted destructor.
 */
#include "Storage.h"

Storage::Storage(QObject *parent)
    : QObject(parent)
{ }

Storage::~Storage() = default;
