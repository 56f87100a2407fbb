/*
 * Holds the constructor and destructor of an otherwise abstract interface.
 */
#include "AttachmentDownloadTaskEngine.h"

AttachmentDownloadTaskEngine::AttachmentDownloadTaskEngine(QObject *parent)
    : QObject(parent)
{ }

AttachmentDownloadTaskEngine::~AttachmentDownloadTaskEngine() = default;
