/*
 * Forwards the parent to QObject and defines the destructor out of line.
 */
#include "UserPictureEngine.h"

UserPictureEngine::UserPictureEngine(QObject *parent)
    : QObject(parent)
{ }

UserPictureEngine::~UserPictureEngine() = default;
