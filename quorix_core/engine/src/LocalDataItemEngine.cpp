/*
 * Holds the constructor and destructor of an otherwise abstract interface.
 */
#include "LocalDataItemEngine.h"

LocalDataItemEngine::LocalDataItemEngine(QObject *parent)
    : QObject(parent)
{ }

LocalDataItemEngine::~LocalDataItemEngine() = default;
