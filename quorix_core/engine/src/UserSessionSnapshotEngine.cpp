/*
 * Passes the parent on to QObject and defines the interface's destructor.
 */
#include "UserSessionSnapshotEngine.h"

UserSessionSnapshotEngine::UserSessionSnapshotEngine(QObject *parent)
    : QObject(parent)
{ }

UserSessionSnapshotEngine::~UserSessionSnapshotEngine() = default;
