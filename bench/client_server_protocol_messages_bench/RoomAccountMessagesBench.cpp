// Decoding plus encoding of room, account, presence and permission messages,
// each against the same payload handled with ArgList alone: parse, the same
// typed gets, a rebuilt list and its bytes. Nested byte forms the message
// turns into records (permissions, profiles) stay opaque bytes on the
// ArgList side, so the ratio shows the cost of those records as well.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QVector>

#include <memory>

#include "BenchSupport.h"
#include "ImportUsersRequest.h"
#include "NetworkMessage.h"
#include "SetPersonalRoomPermissionsRequest.h"
#include "SetPresenceStatusRequest.h"
#include "SetRoomPinnedRequest.h"
#include "UsersByUserIdsRequest.h"
#include "serialization/ArgList.h"

using namespace client_server_protocol;

namespace {

// The base number of rounds for small messages. Benchmarks with long lists divide it: by 10 for
// 1,000 ids, by 100 for 100 user records.
constexpr int kRounds = 1000;

using bench_support::parsePayload;
using bench_support::withTypeCode;

// The same payload through ArgList: handle(in, out) gets the items and adds
// them to out; false stops with -1.
void compare(benchmark::State &state, const QByteArray &frame, int rounds,
             const std::function<bool(const ArgList &, ArgList *)> &handle)
{
    // handle is captured by reference, which holds because it is a parameter of compare and lives
    // until this call has returned.
    bench_support::timeMessagesAgainstArgList(state, frame, rounds,
                                              [&handle](const QByteArray &frame) {
                                                  ArgList args;
                                                  if (!parsePayload(frame, &args)) {
                                                      return qsizetype(-1);
                                                  }
                                                  // A new list for each run, since the handlers append
                                                  // to it. A shared one would grow from round to
                                                  // round.
                                                  ArgList out;
                                                  // A handler may have added items before it fails.
                                                  // That is harmless, as out is dropped here and only
                                                  // -1 goes back.
                                                  if (!handle(args, &out)) {
                                                      return qsizetype(-1);
                                                  }
                                                  return withTypeCode(frame, out).size();
                                              });
}

// Copies the request id from item 0 of in to out. Handlers must call it before they add anything,
// because adding appends and the id has to stay the first item. On false nothing has been added.
bool requestHead(const ArgList &in, ArgList *out)
{
    qint32 requestId = 0;
    if (!in.getInt32(0, &requestId)) {
        return false;
    }
    out->addInt32(requestId);
    return true;
}

void BM_SetRoomPinnedRequest(benchmark::State &state)
{
    const QByteArray frame = SetRoomPinnedRequest(9, 1234567, true).toByteArray();
    compare(state, frame, kRounds, [](const ArgList &in, ArgList *out) {
        qint64 roomId = 0;
        bool pinned = false;
        // The flag is read only when the payload has exactly three items. With two items the left
        // side of the && is false, the handler goes on and pinned keeps its initial false.
        if (!requestHead(in, out) || !in.getInt64(1, &roomId)
            || (in.count() == 3 && !in.getBool(2, &pinned))) {
            return false;
        }
        out->addInt64(roomId);
        // Written in either case, so a payload of two items would come back with three.
        out->addBool(pinned);
        return true;
    });
}
BENCHMARK(BM_SetRoomPinnedRequest)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_HeadOnlyResponse(benchmark::State &state)
{
    // This response consists of the request id and the error bytes, with nothing after them, so
    // the benchmark shows the cost of that common head alone.
    const QByteArray frame = SetRoomPinnedResponse(9, ResponseError()).toByteArray();
    compare(state, frame, kRounds, [](const ArgList &in, ArgList *out) {
        QByteArray error;
        if (!requestHead(in, out) || !in.getByteArray(1, &error)) {
            return false;
        }
        out->addByteArray(error);
        return true;
    });
}
BENCHMARK(BM_HeadOnlyResponse)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_UsersByUserIdsRequest(benchmark::State &state)
{
    QVector<qint64> ids;
    for (qint64 id = 1; id <= 1000; ++id) {
        // Gives the ids 7,919 to 7,919,000 in ascending steps of 7,919.
        ids.append(id * 7919);
    }
    const QByteArray frame = UsersByUserIdsRequest(9, ids).toByteArray();
    // 1000 / 10 = 100 rounds of 1,000 ids, so 100,000 ids pass through each way per timing.
    compare(state, frame, kRounds / 10, [](const ArgList &in, ArgList *out) {
        QVector<qint64> userIds;
        if (!requestHead(in, out) || !in.getInt64Vector(1, &userIds)) {
            return false;
        }
        out->addInt64Vector(userIds);
        return true;
    });
}
BENCHMARK(BM_UsersByUserIdsRequest)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SetPresenceStatusRequest(benchmark::State &state)
{
    const QByteArray frame = SetPresenceStatusRequest(9, PresenceStatus::Away).toByteArray();
    compare(state, frame, kRounds, [](const ArgList &in, ArgList *out) {
        qint8 status = 0;
        if (!requestHead(in, out) || !in.getInt8(1, &status)) {
            return false;
        }
        // The status is passed on as the raw byte that was read, without going through
        // PresenceStatus.
        out->addInt8(status);
        return true;
    });
}
BENCHMARK(BM_SetPresenceStatusRequest)->UseManualTime()->Unit(benchmark::kMicrosecond);

// With argument 1 the ArgList side also reads the record from its bytes and
// writes it back, as the message does: the ratio then shows the message
// layer's own cost.
void BM_SetPersonalRoomPermissionsRequest(benchmark::State &state)
{
    // range(0) is the value given with Arg at the registration below, 0 or 1. It is read once
    // here, and the lambda captures the resulting bool by value.
    const bool withRecord = state.range(0) != 0;
    RoomPermissions permissions;
    // One permission is denied and one granted; the others keep the state a new RoomPermissions
    // has.
    permissions.setCanSendTextMessagesInMainThread(PermissionState::Denied);
    permissions.setCanSendTextMessagesInDiscussion(PermissionState::Granted);
    const QByteArray frame = SetPersonalRoomPermissionsRequest(9, 5, 77, permissions).toByteArray();
    compare(state, frame, kRounds, [withRecord](const ArgList &in, ArgList *out) {
        qint64 userId = 0;
        qint64 roomId = 0;
        QByteArray record;
        if (!requestHead(in, out) || !in.getInt64(1, &userId) || !in.getInt64(2, &roomId)
            || !in.getByteArray(3, &record)) {
            return false;
        }
        // Without the record the bytes go on as they came. With it they are decoded and encoded
        // again, and record is overwritten, so the add below is the same for both arguments. Bytes
        // that don't decode stop the run with -1.
        if (withRecord) {
            RoomPermissions permissions;
            if (!RoomPermissions::fromByteArray(record, &permissions)) {
                return false;
            }
            record = permissions.toByteArray();
        }
        out->addInt64(userId);
        out->addInt64(roomId);
        out->addByteArray(record);
        return true;
    });
}
// The two Arg calls register two separate runs of the same function, so the opaque and the decoded
// variant are reported next to each other.
BENCHMARK(BM_SetPersonalRoomPermissionsRequest)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// 100 records: on the ArgList side each record is a nested list parsed and
// rebuilt item by item, its profile bytes left as they are (argument 0) or
// read into a profile and written back as the message does (argument 1).
void BM_ImportUsersRequest(benchmark::State &state)
{
    const bool withRecord = state.range(0) != 0;
    QList<UserToImport> users;
    for (int i = 0; i < 100; ++i) {
        UserProperties properties;
        properties.setFirstName(QStringLiteral("First%1").arg(i));
        properties.setLastName(QStringLiteral("Last"));
        // User i = 7, for example, is user7 with password pw7, an admin since 7 % 7 is 0, and has
        // the rooms 1, 2 and 7. The second room list is empty, so an empty vector item is covered
        // too.
        users.append(UserToImport(QStringLiteral("user%1").arg(i), QStringLiteral("pw%1").arg(i),
                                  UserStatus::Active, i % 7 == 0, properties, {1, 2, qint64(i)},
                                  {}));
    }
    const QByteArray frame = ImportUsersRequest(9, users).toByteArray();
    // 1000 / 100 = 10 rounds of 100 records, which makes 1,000 records per way and timing.
    compare(state, frame, kRounds / 100, [withRecord](const ArgList &in, ArgList *out) {
        QByteArray listBytes;
        ArgList list;
        if (!requestHead(in, out) || !in.getByteArray(1, &listBytes)
            || !ArgList::fromByteArray(listBytes, &list)) {
            return false;
        }
        ArgList rebuilt;
        for (qint64 i = 0; i < list.count(); ++i) {
            QByteArray recordBytes;
            ArgList record;
            QString userName;
            QString password;
            qint8 status = 0;
            bool isAdmin = false;
            QByteArray properties;
            QVector<qint64> roomIds;
            QVector<qint64> moderatedRoomIds;
            // The seven gets follow the record's layout, indexes 0 to 6. A record that fails any
            // step ends the whole run, and the list rebuilt so far is discarded.
            if (!list.getByteArray(i, &recordBytes) || !ArgList::fromByteArray(recordBytes, &record)
                || !record.getString(0, &userName) || !record.getString(1, &password)
                || !record.getInt8(2, &status) || !record.getBool(3, &isAdmin)
                || !record.getByteArray(4, &properties) || !record.getInt64Vector(5, &roomIds)
                || !record.getInt64Vector(6, &moderatedRoomIds)) {
                return false;
            }
            if (withRecord) {
                // The old bytes are the input and the new ones replace them in the same variable,
                // so the code that builds recordOut does not depend on the argument.
                properties = UserProperties::fromByteArray(properties).toByteArray();
            }
            // Starts empty for each record and is filled in the order of the indexes read above,
            // so item n of the input becomes item n of the output.
            ArgList recordOut;
            recordOut.addString(userName);
            recordOut.addString(password);
            recordOut.addInt8(status);
            recordOut.addBool(isAdmin);
            recordOut.addByteArray(properties);
            recordOut.addInt64Vector(roomIds);
            recordOut.addInt64Vector(moderatedRoomIds);
            rebuilt.addByteArray(recordOut.toByteArray());
        }
        // The rebuilt records go in as one byte array after the request id that requestHead has
        // already added, the same nesting the payload came with.
        out->addByteArray(rebuilt.toByteArray());
        return true;
    });
}
BENCHMARK(BM_ImportUsersRequest)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
