/*
 * Checks that a watcher kept alive re-decides when the data under it changes and signals this
 * once. A case builds its watcher on a fresh world, reads the answer, makes one change through the
 * world or its engine and reads the answer again. The number of changed() signals must agree with
 * whether the two texts differ.
 */
#include "CanCallPermissionWatcher.h"
#include "CreateTextMessagePermissionWatcher.h"
#include "DownloadAttachmentPermissionWatcher.h"
#include "EngineErrorTexts.h"
#include "LogCapture.h"
#include "MessageRulesWorld.h"
#include "ReactToTextMessagePermissionWatcher.h"
#include "TextMessageEngine.h"
#include "UpdateTextMessagePermissionWatcher.h"
#include "UploadAttachmentPermissionWatcher.h"

using namespace message_rules;

namespace {

// A watcher kept alive follows the data: one changed() for the change that
// alters its answer, none for one that does not.
TEST(MessageRulesLiveTest, KeptWatchersFollowTheData)
{
    // One watcher and one change to the data it may depend on. Equal texts in before and after
    // mean that no signal is expected.
    struct Case
    {
        const char *name;
        // Returns a watcher without a parent, so the caller has to own it.
        std::function<PermissionWatcher *(Engine *)> make;
        std::function<void(World &)> change;
        QString before;
        QString after;
    };
    const Case cases[] = {
        {"moderator loses the room, and the upload",
         [](Engine *engine) {
             return new UploadAttachmentPermissionWatcher(kMembersFile, kModerator, engine,
                                                          nullptr);
         },
         [](World &world) { world.setModerator(kModerator, kPublic, false); }, kGranted,
         deniedWith(QStringLiteral("The requester user is not the owner of this attachment"))},
        {"author loses the edit right",
         [](Engine *engine) {
             return new UpdateTextMessagePermissionWatcher(kMain, kAuthor, engine, nullptr);
         },
         [](World &world) {
             world.apply({Layer::BasicPublic,
                          &RoomPermissions::setCanEditOrDeleteOwnTextMessagesInMainThread});
         },
         kGranted, kDenied},
        {"the message is deleted",
         [](Engine *engine) {
             // The watcher looks at the reply while the change deletes kMain. The reply must go
             // with it, as the later answer names kReply as the message not found.
             return new ReactToTextMessagePermissionWatcher(kReply, kMember, engine, nullptr);
         },
         [](World &world) { world.engine()->textMessageEngine()->deleteTextMessage(kMain); },
         kGranted, deniedWith(textMessageNotFoundText(kReply))},
        {"the called member loses talking",
         [](Engine *engine) {
             return new CanCallPermissionWatcher(kPrivate, kAdmin, engine, nullptr);
         },
         [](World &world) {
             // A right given without a state is a denial. It is set in the basic set of private
             // rooms, and an active administrator as the caller does not make up for it.
             world.apply({Layer::BasicPrivate, &RoomPermissions::setCanIntercomTalk});
         },
         kGranted, kDenied},
        {"the member leaves the room",
         [](Engine *engine) {
             return new DownloadAttachmentPermissionWatcher(kMainFile, kMember, engine, nullptr);
         },
         [](World &world) {
             world.engine()->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(
                 kMember, kPublic);
         },
         kGranted, deniedWith(userToRoomRelationNotFoundText(kMember, kPublic))},
        {"another room's change",
         [](Engine *engine) {
             // The counterexample: the watcher asks about a public room and the change touches the
             // basic set of private rooms, so neither the answer nor the signal count may move.
             return new CreateTextMessagePermissionWatcher(kPublic, false, kAuthor, engine,
                                                           nullptr);
         },
         [](World &world) {
             world.apply(
                 {Layer::BasicPrivate, &RoomPermissions::setCanSendTextMessagesInMainThread});
         },
         kGranted, kGranted},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        // Declared after the world, so it is destroyed first and does not outlive the engine it
        // was given.
        const std::unique_ptr<PermissionWatcher> watcher(c.make(world.engine()));
        int changes = 0;
        // Connected before the first reading, so a signal caused by merely asking for the answer
        // would be counted too and fail the case.
        QObject::connect(watcher.get(), &PermissionWatcher::changed, [&] { ++changes; });
        EXPECT_EQ(watcher->permission().toString(), c.before);
        LogCapture log;
        c.change(world);
        EXPECT_EQ(watcher->permission().toString(), c.after);
        // The count is exact: a second signal for the same change fails as much as a missing one.
        EXPECT_EQ(changes, c.before == c.after ? 0 : 1);
    }
}

} // namespace
