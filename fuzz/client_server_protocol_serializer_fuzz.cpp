// The payload serializers given arbitrary bytes; the first byte picks the
// reader. Besides not crashing or reading past the input (ASan), every value
// a reader accepts must be written, read back equal, and written again to
// the same bytes, so that what one side sends the other reads unchanged.
#include <QByteArray>
#include <QtGlobal>
#include <cstdint>
#include <cstdlib>

#include "impl/AttachmentSerializer.h"
#include "impl/NetworkMessageUtil.h"
#include "impl/RoomSerializer.h"
#include "impl/ServerHealthSerializer.h"
#include "impl/SvcVideoFrameSerializer.h"
#include "impl/TextMessageSerializer.h"
#include "impl/UserPictureSerializer.h"
#include "impl/UserSerializer.h"
#include "impl/UserSessionInfoSerializer.h"
#include "impl/UserToImportSerializer.h"

using namespace client_server_protocol;
using namespace client_server_protocol_impl;

namespace {

// Takes the place of Qt's message handler, so log lines written while an input runs go nowhere.
void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

// Aborts instead of using assert, so the checks also hold in a build with NDEBUG, and the fuzzer
// keeps the input that led there.
void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// Reads, writes, reads the written bytes into a fresh value and writes
// again. expected turns the first value into what the second must equal
// (the user writer leaves the hash out), equal compares them.
template<typename T, typename Read, typename Write, typename Expected, typename Equal>
void checkStable(const QByteArray &input, const T &fresh, Read read, Write write, Expected expected,
                 Equal equal)
{
    // The reader works on a copy and fresh stays as it was, so both reads begin from the same
    // state. A field that the reader leaves alone then has the same value in first and second.
    T first = fresh;
    // Refused input ends the run without a failure, and what the reader may have left in first is
    // not looked at.
    if (!read(input, &first)) {
        return;
    }
    // encoded is not compared with input: a reader may accept bytes that the writer would put
    // differently. From here on the written form is the reference.
    const QByteArray encoded = write(first);
    T second = fresh;
    // What the writer produced must be accepted, so a refusal aborts here, unlike the refusal of
    // the raw input above.
    check(read(encoded, &second));
    // expected is applied to first only. second has been through the writer, so it must already
    // lack whatever the writer drops.
    check(equal(second, expected(first)));
    // The byte comparison also catches a difference that the equality of T does not see.
    check(write(second) == encoded);
}

// Chosen by calls with four arguments, for types whose writer loses nothing: expected is the
// identity and equal is operator==, so T needs that operator.
template<typename T, typename Read, typename Write>
void checkStable(const QByteArray &input, const T &fresh, Read read, Write write)
{
    checkStable(
        input, fresh, read, write, [](const T &v) { return v; },
        [](const T &a, const T &b) { return a == b; });
}

// For values without an equality (doubles may be NaN): the bytes decide.
template<typename T, typename Read, typename Write>
void checkStableBytes(const QByteArray &input, const T &fresh, Read read, Write write)
{
    // A NaN is unequal to itself, so operator== could reject a value that came back intact. Here
    // write(second) is compared with write(first), which for a writer with repeatable output is
    // the same comparison as the last check in checkStable.
    checkStable(
        input, fresh, read, write, [](const T &v) { return v; },
        [write](const T &a, const T &b) { return write(a) == write(b); });
}

// Gives the value a user must have after one trip through the writer: the same fields with a null
// hash. A field added to User has to be passed on here too, or the expected value loses it and the
// comparison no longer fits.
User withoutHash(const User &u)
{
    // A null user is returned as it is, so that the expected value stays null and is not rebuilt
    // from its getters.
    if (u.isNull()) {
        return u;
    }
    return User(u.userId(), u.userName(), QString(), u.status(), u.isAdmin(), u.properties(),
                u.createdUtcMillis(), u.lastModifiedUtcMillis());
}

// The type comes last and may hold commas.
#define READER(Serializer, ...) \
    [](const QByteArray &b, __VA_ARGS__ *o) { return Serializer::fromByteArray(b, o); }
// The exact argument type in the lambda selects the overload within a serializer. QMap<qint64,
// QByteArray> reaches the preprocessor as two arguments, and __VA_ARGS__ puts them together again
// with the comma.
#define WRITER(Serializer, ...) [](const __VA_ARGS__ &v) { return Serializer::toByteArray(v); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Initialised on the first input only. The comma expression installs the handler and then
    // yields true, which merely gives the static something to hold.
    static const bool quieted = (qInstallMessageHandler(quiet), true);
    (void)quieted;
    // Without a first byte there is no reader to pick, and size - 1 would wrap around to the
    // largest size_t.
    if (size == 0) {
        return 0;
    }
    // An input of one byte leaves an empty payload, which still goes to the chosen reader.
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    // The modulus must equal the number of cases, 0 to 23: a remainder without a case would pass
    // unchecked. Byte 30 gives 30 % 24 = 6 and reads a Room; with a modulus of 25 it would give 5
    // and read a UserList, so a change gives saved inputs another meaning.
    switch (data[0] % 24) {
    case 0:
        checkStable(input, TextMessage(), READER(TextMessageSerializer, TextMessage),
                    WRITER(TextMessageSerializer, TextMessage));
        break;
    case 1:
        checkStable(input, TextMessageList(), READER(TextMessageSerializer, TextMessageList),
                    WRITER(TextMessageSerializer, TextMessageList));
        break;
    case 2:
        checkStable(input, Attachment(), READER(AttachmentSerializer, Attachment),
                    WRITER(AttachmentSerializer, Attachment));
        break;
    case 3:
        checkStable(input, AttachmentList(), READER(AttachmentSerializer, AttachmentList),
                    WRITER(AttachmentSerializer, AttachmentList));
        break;
    case 4:
        checkStable(input, User(), READER(UserSerializer, User), WRITER(UserSerializer, User),
                    withoutHash, [](const User &a, const User &b) { return a == b; });
        break;
    case 5:
        checkStable(
            input, UserList(), READER(UserSerializer, UserList), WRITER(UserSerializer, UserList),
            [](const UserList &v) {
                // clearPasswordHashes works in place and v is const, hence the copy.
                UserList cleared = v;
                cleared.clearPasswordHashes();
                return cleared;
            },
            [](const UserList &a, const UserList &b) { return a == b; });
        break;
    case 6:
        checkStable(input, Room(), READER(RoomSerializer, Room), WRITER(RoomSerializer, Room));
        break;
    case 7:
        checkStable(input, RoomList(), READER(RoomSerializer, RoomList),
                    WRITER(RoomSerializer, RoomList));
        break;
    case 8:
        checkStable(input, UserPicture(), READER(UserPictureSerializer, UserPicture),
                    WRITER(UserPictureSerializer, UserPicture));
        break;
    case 9:
        checkStable(input, UserSessionInfo(), READER(UserSessionInfoSerializer, UserSessionInfo),
                    WRITER(UserSessionInfoSerializer, UserSessionInfo));
        break;
    case 10:
        checkStable(input, UserSessionInfoList(),
                    READER(UserSessionInfoSerializer, UserSessionInfoList),
                    WRITER(UserSessionInfoSerializer, UserSessionInfoList));
        break;
    case 11:
        checkStableBytes(input, QuorixServerHealth(),
                         READER(ServerHealthSerializer, QuorixServerHealth),
                         WRITER(ServerHealthSerializer, QuorixServerHealth));
        break;
    case 12:
        // These functions carry user or users in their names instead of being overloads of
        // fromByteArray and toByteArray, so READER and WRITER do not fit here or in the next case.
        checkStable(
            input, UserToImport(),
            [](const QByteArray &b, UserToImport *o) {
                return UserToImportSerializer::userFromByteArray(b, o);
            },
            [](const UserToImport &v) { return UserToImportSerializer::userToByteArray(v); });
        break;
    case 13:
        checkStable(
            input, QList<UserToImport>(),
            [](const QByteArray &b, QList<UserToImport> *o) {
                return UserToImportSerializer::usersFromByteArray(b, o);
            },
            [](const QList<UserToImport> &v) {
                return UserToImportSerializer::usersToByteArray(v);
            });
        break;
    case 14:
        checkStable(input, QMap<qint64, QByteArray>(),
                    READER(NetworkMessageUtil, QMap<qint64, QByteArray>),
                    WRITER(NetworkMessageUtil, QMap<qint64, QByteArray>));
        break;
    case 15: {
        // The same map read from an ArgList the message has parsed already.
        ArgList args;
        // Two steps can refuse the input, the parsing of the list and the reading of the map from
        // it, and neither refusal is a failure.
        if (ArgList::fromByteArray(input, &args)) {
            QMap<qint64, QByteArray> map;
            if (NetworkMessageUtil::fromArgs(args, &map)) {
                QMap<qint64, QByteArray> again;
                // This trip goes through toArgs and back without becoming bytes, so only the maps
                // are compared.
                check(NetworkMessageUtil::fromArgs(NetworkMessageUtil::toArgs(map), &again));
                check(again == map);
            }
        }
        break;
    }
    case 16:
        checkStable(input, QMap<qint64, qint64>(), READER(NetworkMessageUtil, QMap<qint64, qint64>),
                    WRITER(NetworkMessageUtil, QMap<qint64, qint64>));
        break;
    case 17:
        checkStable(input, QMap<qint64, PresenceStatus>(),
                    READER(NetworkMessageUtil, QMap<qint64, PresenceStatus>),
                    WRITER(NetworkMessageUtil, QMap<qint64, PresenceStatus>));
        break;
    case 18:
        checkStable(input, EntityPage(0, 0, QByteArray()), READER(NetworkMessageUtil, EntityPage),
                    WRITER(NetworkMessageUtil, EntityPage));
        break;
    case 19:
        checkStable(input, EntityPageList(), READER(NetworkMessageUtil, EntityPageList),
                    WRITER(NetworkMessageUtil, EntityPageList));
        break;
    case 20:
        checkStable(input, UserToRoomRelation(), READER(NetworkMessageUtil, UserToRoomRelation),
                    WRITER(NetworkMessageUtil, UserToRoomRelation));
        break;
    case 21:
        checkStable(input, UserToRoomRelationList(),
                    READER(NetworkMessageUtil, UserToRoomRelationList),
                    WRITER(NetworkMessageUtil, UserToRoomRelationList));
        break;
    case 22:
        // Compared by written bytes, like the server health in case 11.
        checkStableBytes(input, UsersToRoomsChart(), READER(NetworkMessageUtil, UsersToRoomsChart),
                         WRITER(NetworkMessageUtil, UsersToRoomsChart));
        break;
    case 23:
        checkStable(input, SvcVideoFrame(), READER(SvcVideoFrameSerializer, SvcVideoFrame),
                    WRITER(SvcVideoFrameSerializer, SvcVideoFrame));
        break;
    }
    return 0;
}
