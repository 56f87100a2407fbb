/*
 * Connects the interface to its QObject parent and defines its destructor.
 */
#include "UserToRoomRelationEngine.h"

UserToRoomRelationEngine::UserToRoomRelationEngine(QObject *parent)
    : QObject(parent)
{ }

UserToRoomRelationEngine::~UserToRoomRelationEngine() = default;
