/*
 * Holds the constructor and destructor of the abstract engine interface.
 */
#include "Engine.h"

#include "EngineEvent.h"

Engine::Engine(QObject *parent)
    : QObject(parent)
{ }

Engine::~Engine() = default;
