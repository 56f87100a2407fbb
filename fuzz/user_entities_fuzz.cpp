// Decodes arbitrary bytes as each user, room and permission blob. Whatever a
// decoder makes of the bytes must survive writing and reading back
// unchanged, and writing it again must give the same bytes.
#include <QtGlobal>

#include <cstdlib>

#include "GlobalPermissions.h"
#include "RoomPermissions.h"
#include "RoomProperties.h"
#include "UserPictureProperties.h"
#include "UserProperties.h"
#include "UserToRoomRelationProperties.h"

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

template<typename T>
void checkStable(const T &decoded)
{
    const QByteArray once = decoded.toByteArray();
    const T again = T::fromByteArray(once);
    if (!(again == decoded) || again.toByteArray() != once) {
        std::abort();
    }
    // The debug text is built from every field; it must not fail on odd data.
    if (decoded.toString().isEmpty()) {
        std::abort();
    }
}

template<typename T>
void checkPointerForm(const QByteArray &bytes)
{
    T out = T::allGranted();
    if (!T::fromByteArray(bytes, &out)) {
        if (!(out == T::allGranted())) {
            std::abort(); // a failed read must leave out alone
        }
        return;
    }
    T again = T::allDenied();
    if (!T::fromByteArray(out.toByteArray(), &again) || !(again == out)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool installed = (qInstallMessageHandler(quiet), true);
    Q_UNUSED(installed);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    checkStable(UserProperties::fromByteArray(bytes));
    checkStable(RoomProperties::fromByteArray(bytes));
    checkStable(UserToRoomRelationProperties::fromByteArray(bytes));
    checkStable(GlobalPermissions::fromByteArray(bytes));
    checkStable(RoomPermissions::fromByteArray(bytes));
    checkPointerForm<GlobalPermissions>(bytes);
    checkPointerForm<RoomPermissions>(bytes);
    if (!UserPictureProperties::fromByteArray(bytes).toByteArray().isEmpty()) {
        std::abort();
    }
    return 0;
}
