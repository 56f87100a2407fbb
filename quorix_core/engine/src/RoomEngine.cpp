/*
 * Holds the constructor and destructor of an otherwise abstract interface.
 */
#include "RoomEngine.h"

RoomEngine::RoomEngine(QObject *parent)
    : QObject(parent)
{ }

RoomEngine::~RoomEngine() = default;
