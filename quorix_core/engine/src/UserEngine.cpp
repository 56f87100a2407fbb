/*
 * Sets the QObject parent and defines the destructor out of line.
 */
#include "UserEngine.h"

UserEngine::UserEngine(QObject *parent)
    : QObject(parent)
{ }

UserEngine::~UserEngine() = default;
