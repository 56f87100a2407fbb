/*
 * Holds the constructor and destructor of an otherwise abstract interface.
 */
#include "AttachmentEngine.h"

AttachmentEngine::AttachmentEngine(QObject *parent)
    : QObject(parent)
{ }

AttachmentEngine::~AttachmentEngine() = default;
