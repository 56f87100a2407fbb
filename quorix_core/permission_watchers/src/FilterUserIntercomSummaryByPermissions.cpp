/*
 * Narrows an intercom summary to the rooms its user has rights in, separately for each direction
 * of audio and camera. Each peer list goes through permittedRoomIds() with the static decide() of
 * the matching watcher, so no watcher object is created.
 */
#include "FilterUserIntercomSummaryByPermissions.h"

#include "IntercomListenPermissionWatcher.h"
#include "IntercomStreamVideoPermissionWatcher.h"
#include "IntercomTalkPermissionWatcher.h"
#include "IntercomWatchVideoPermissionWatcher.h"

namespace {

using Decide = Permission (*)(qint64 roomId, qint64 userId, Engine *engine);

// Keeps the order of the input, and a repeated id is tested and kept each time. Rooms 3, 5 and 8
// with 5 denied give 3 and 8.
QList<qint64> permittedRoomIds(const IntercomPeers &peers, Decide decide, qint64 userId,
                               Engine *engine)
{
    QList<qint64> roomIds;
    for (qint64 roomId : peers.roomIds()) {
        if (decide(roomId, userId, engine).isGranted())
            roomIds.append(roomId);
    }
    return roomIds;
}

} // namespace

UserIntercomSummary filterUserIntercomSummaryByPermissions(const UserIntercomSummary &summary,
                                                           Engine *engine)
{
    if (summary.isNull())
        return UserIntercomSummary();
    const qint64 userId = summary.userId();
    // The four lists share one type, so swapping two of them would compile and mix up directions.
    return UserIntercomSummary(
        userId,
        permittedRoomIds(summary.peersToReceiveAudioFrom(),
                         &IntercomListenPermissionWatcher::decide, userId, engine),
        permittedRoomIds(summary.peersToStreamAudioTo(), &IntercomTalkPermissionWatcher::decide,
                         userId, engine),
        permittedRoomIds(summary.peersToReceiveCameraFrom(),
                         &IntercomWatchVideoPermissionWatcher::decide, userId, engine),
        permittedRoomIds(summary.peersToStreamCameraTo(),
                         &IntercomStreamVideoPermissionWatcher::decide, userId, engine));
}

UserIntercomSummary filterUserIntercomSummaryByPermissions(Engine *engine,
                                                           const UserIntercomSummary &summary)
{
    return filterUserIntercomSummaryByPermissions(summary, engine);
}
