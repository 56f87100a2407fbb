/*
 * Holds the constructor and destructor of an otherwise abstract interface.
 */
#include "AttachmentUploadTaskEngine.h"

AttachmentUploadTaskEngine::AttachmentUploadTaskEngine(QObject *parent)
    : QObject(parent)
{ }

AttachmentUploadTaskEngine::~AttachmentUploadTaskEngine() = default;
