/*
 * Gives the abstract engine its QObject parent and an out-of-line destructor.
 */
#include "ServerPropertyEngine.h"

ServerPropertyEngine::ServerPropertyEngine(QObject *parent)
    : QObject(parent)
{ }

ServerPropertyEngine::~ServerPropertyEngine() = default;
