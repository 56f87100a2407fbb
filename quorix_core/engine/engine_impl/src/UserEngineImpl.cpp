/*
 * Reads and writes users through the storage's DAOs and emits engineEvent once a write is made.
 * Without a GUI application, deletion has two stages: an update to DeletionInProgress starts a
 * timer, and the timer deletes the user unless the status has changed by then. A sweep shortly
 * after construction picks up users already in that status. deleteUser can also be called
 * directly; it removes what hangs on the user before the user row, and reads each list it needs
 * before the rows behind it are gone. Refused calls log a critical message and write nothing.
 */
#include "UserEngineImpl.h"

#include "AttachmentDao.h"
#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentList.h"
#include "AttachmentUploadTaskEngine.h"
#include "DiscussionChart.h"
#include "EngineErrorTexts.h"
#include "EngineImpl.h"
#include "RepliesInOtherRooms.h"
#include "RoomEngine.h"
#include "RoomType.h"
#include "Storage.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "TextMessageEngine.h"
#include "TextMessageList.h"
#include "UserCreatedEngineEvent.h"
#include "UserDao.h"
#include "UserDeletedEngineEvent.h"
#include "UserPictureEngine.h"
#include "UserSessionSnapshot.h"
#include "UserSessionSnapshotDao.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationEngine.h"
#include "UserToRoomRelationList.h"
#include "UserUpdatedEngineEvent.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMap>
#include <QTimer>

#include <algorithm>

namespace engine_impl {

namespace {

// Shared by the per-user timers and the start-up sweep. For a user's own timer it is the time in
// which another update can still take the deletion back.
constexpr int kDeletionDelayMillis = 1000;

// A widget application deletes nothing behind its user's back.
bool deletesLater()
{
    const QCoreApplication *application = QCoreApplication::instance();
    // QApplication derives from QGuiApplication, so widget and plain GUI programs both give false,
    // as does a process that has no application object.
    return application != nullptr && !application->inherits("QGuiApplication");
}

} // namespace

UserEngineImpl::UserEngineImpl(Storage *storage, EngineImpl *engine)
    : UserEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
{
    // The check is made once, here, so the application object has to exist before the engine does;
    // otherwise no sweep is scheduled. With this as context the timer is dropped if the engine is
    // destroyed first.
    if (deletesLater()) {
        QTimer::singleShot(kDeletionDelayMillis, Qt::PreciseTimer, this,
                           &UserEngineImpl::deleteUsersLeftInDeletion);
    }
}

qint64 UserEngineImpl::nextUserId()
{
    return m_storage->userDao()->nextUserId();
}

void UserEngineImpl::createUser(const User &user)
{
    // The table keeps id and name unique, but as an exception that undoes
    // the whole pass; a taken name is a caller's refusal, not a failure.
    if (user.isNull()) {
        QMessageLogger().critical() << "Cannot create a null user";
        return;
    }
    UserDao *dao = m_storage->userDao();
    if (!dao->findUserByUserId(user.userId()).isNull()) {
        QMessageLogger().critical() << "User already exists with userId:" << user.userId();
        return;
    }
    if (!dao->findUserByUserName(user.userName()).isNull()) {
        QMessageLogger().critical() << "User name already taken:" << user.userName();
        return;
    }
    dao->insertUser(user);
    emit engineEvent(UserCreatedEngineEvent(user.userId()));
}

void UserEngineImpl::updateUser(const User &user)
{
    UserDao *dao = m_storage->userDao();
    // Read before the write, because the event carries both the new and the old state.
    const User old = dao->findUserByUserId(user.userId());
    if (old.isNull()) {
        QMessageLogger().critical() << userNotFoundText(user.userId());
        return;
    }
    const User holder = dao->findUserByUserName(user.userName());
    // A user who keeps his name finds himself as its holder and passes: user 7 may save again
    // under his own name, but is refused a name held by user 9.
    if (!holder.isNull() && holder.userId() != user.userId()) {
        QMessageLogger().critical() << "User name already taken:" << user.userName();
        return;
    }
    dao->updateUser(user);
    emit engineEvent(UserUpdatedEngineEvent(user, old));
    // Every update that leaves the user in this status starts a timer of its own, not just the one
    // that first sets it.
    if (user.status() == UserStatus::DeletionInProgress && deletesLater())
        scheduleDeletion(user.userId());
}

void UserEngineImpl::scheduleDeletion(qint64 userId)
{
    m_scheduledUserIds.append(userId);
    QTimer::singleShot(kDeletionDelayMillis, Qt::PreciseTimer, this, [this, userId] {
        // Removes a single entry, the one for the timer that fired; an id with a second timer
        // running stays in the list, so the sweep still leaves it alone.
        m_scheduledUserIds.removeOne(userId);
        deleteUserIfDeletionStillInProgress(userId);
    });
}

void UserEngineImpl::deleteUserIfDeletionStillInProgress(qint64 userId)
{
    // Read afresh when the timer fires: the lambda keeps only the id, so later changes to the user
    // count.
    const User user = m_storage->userDao()->findUserByUserId(userId);
    if (user.isNull()) {
        QMessageLogger().critical() << userNotFoundText(userId);
        return;
    }
    // The status may have been set back within the second.
    if (user.status() != UserStatus::DeletionInProgress) {
        QMessageLogger().debug() << "User deletion cancelled:" << user.toString();
        return;
    }
    deleteUser(userId);
}

void UserEngineImpl::deleteUsersLeftInDeletion()
{
    QList<qint64> userIds;
    // Only ids are collected here; the deletions follow in a loop of their own, where each user is
    // looked up again, since slots run by an earlier deletion's event may have changed him.
    for (const User &user : m_storage->userDao()->selectAllUsers()) {
        if (user.status() == UserStatus::DeletionInProgress
            && !m_scheduledUserIds.contains(user.userId())) {
            userIds.append(user.userId());
        }
    }
    for (const qint64 userId : std::as_const(userIds))
        deleteUserIfDeletionStillInProgress(userId);
}

void UserEngineImpl::deleteUser(qint64 userId)
{
    const User user = findUserByUserId(userId);
    if (user.isNull()) {
        QMessageLogger().critical() << userNotFoundText(userId);
        return;
    }
    QMessageLogger().debug() << "Starting to delete a user:" << user.toString();

    // Taken while the user's relations still exist: once they and his private rooms are deleted,
    // no shared room would name these users any more.
    const QList<qint64> usersToNotify
        = m_engine->userToRoomRelationEngine()->userIdsByMutualRooms(userId).values();
    AttachmentDao *attachmentDao = m_storage->attachmentDao();
    TextMessageDao *textMessageDao = m_storage->textMessageDao();
    // Has to be found before any of the user's messages go, since the search starts from his own
    // top-level messages.
    const QList<qint64> orphanedReplyIds = repliesOfOthersUnderTopLevelTextMessagesOf(userId);
    // Replies in other rooms under any of these go first, one by one, each
    // with its files and announced to its own room.
    TextMessageEngine *textMessageEngine = m_engine->textMessageEngine();
    for (const qint64 replyId : repliesInOtherRoomsUnder(
             textMessageDao,
             textMessageDao->selectTextMessageIdsByUserId(userId) + orphanedReplyIds))
        textMessageEngine->deleteTextMessage(replyId);
    // Covers the user's own attachments and those of the replies that go with his messages. The
    // ids are needed after the rows are gone, for the final event.
    QList<qint64> attachmentIds = attachmentDao->attachmentIdsByUserId(userId);
    for (const qint64 replyId : orphanedReplyIds)
        attachmentIds.append(
            attachmentDao->selectAttachmentsByTextMessageId(replyId).attachmentIds());
    // An attachment can be reached by both ways. std::unique drops only neighbouring equals, hence
    // the sort: 9, 4, 9 becomes 4, 9, 9 and then 4, 9.
    std::sort(attachmentIds.begin(), attachmentIds.end());
    attachmentIds.erase(std::unique(attachmentIds.begin(), attachmentIds.end()),
                        attachmentIds.end());

    // Upload and download tasks go while the attachments they refer to are still stored.
    m_engine->attachmentUploadTaskEngine()->deleteAttachmentUploadTasksByAttachmentIds(
        attachmentIds);
    m_engine->attachmentDownloadTaskEngine()->deleteAttachmentDownloadTasksByAttachmentIds(
        attachmentIds);
    // These go straight through the DAOs, so this loop emits nothing per reply; each reply's
    // attachments go before the reply itself.
    for (const qint64 replyId : orphanedReplyIds) {
        attachmentDao->deleteAttachmentsByTextMessageId(replyId);
        textMessageDao->deleteTextMessageByTextMessageId(replyId);
    }
    attachmentDao->deleteAttachmentsByUserId(userId);
    textMessageDao->deleteTextMessagesByUserId(userId);

    RoomEngine *roomEngine = m_engine->roomEngine();
    // The private rooms are looked up before the user's relations are deleted below, and go as
    // whole rooms instead of just losing a member.
    for (const qint64 roomId : roomEngine->roomIdsByUserIdAndRoomType(userId, RoomType::Private))
        roomEngine->deleteRoom(roomId);
    m_engine->userToRoomRelationEngine()->deleteAllUserToRoomRelationsByUserId(userId);
    m_engine->userPictureEngine()->deleteUserPicture(userId);
    // The snapshots' foreign key would refuse the user row's deletion after
    // everything else was done and announced.
    deleteUserSessionSnapshotsOf(userId);
    m_storage->userDao()->deleteUserByUserId(userId);

    // The row is read back, so that the deletion is announced only if the user is really gone.
    if (!m_storage->userDao()->findUserByUserId(userId).isNull()) {
        QMessageLogger().critical() << "Cannot delete user:" << user.toString();
        return;
    }
    QMessageLogger().debug() << "User deleted successfully:" << user.toString();
    emit engineEvent(UserDeletedEngineEvent(userId, attachmentIds, usersToNotify));
}

// Groups the user's top-level messages by room, collects the reply ids under them from each room's
// chart, then loads those replies to leave out the user's own.
QList<qint64> UserEngineImpl::repliesOfOthersUnderTopLevelTextMessagesOf(qint64 userId)
{
    TextMessageDao *dao = m_storage->textMessageDao();
    QMap<qint64, QList<qint64>> topLevelIdsByRoomId;
    const TextMessageList own
        = dao->selectTextMessagesByTextMessageIds(dao->selectTextMessageIdsByUserId(userId));
    for (const TextMessage &textMessage : own) {
        if (!textMessage.isInDiscussion())
            topLevelIdsByRoomId[textMessage.roomId()].append(textMessage.textMessageId());
    }
    QList<qint64> replyIds;
    // One chart is read per room, not per message: messages 10 and 12 in room 1 and 20 in room 2
    // need two charts.
    for (auto it = topLevelIdsByRoomId.cbegin(); it != topLevelIdsByRoomId.cend(); ++it) {
        const DiscussionChart chart = dao->discussionChartByRoomId(it.key());
        for (const qint64 parentId : it.value()) {
            for (const qint64 replyId : chart.discussionTextMessageIds(parentId))
                replyIds.append(replyId);
        }
    }
    // The user's own replies go with the rest of the user's messages.
    const TextMessageList replies = dao->selectTextMessagesByTextMessageIds(replyIds);
    replyIds.clear();
    // The chart gives only ids, so the author comes from the loaded messages: for user 7, reply 31
    // by himself and reply 32 by user 8 leave just 32.
    for (const TextMessage &reply : replies) {
        if (reply.userId() != userId)
            replyIds.append(reply.textMessageId());
    }
    return replyIds;
}

// Goes through the snapshots of all users and deletes by session id, so a user with several
// sessions loses every one of them.
void UserEngineImpl::deleteUserSessionSnapshotsOf(qint64 userId)
{
    UserSessionSnapshotDao *dao = m_storage->userSessionSnapshotDao();
    for (const UserSessionSnapshot &snapshot : dao->allUserSessionSnapshots()) {
        if (snapshot.userId() == userId)
            dao->deleteUserSessionSnapshotByUserSessionId(snapshot.userSessionId());
    }
}

UserList UserEngineImpl::selectAllUsers()
{
    return m_storage->userDao()->selectAllUsers();
}

User UserEngineImpl::findUserByUserId(qint64 userId)
{
    return m_storage->userDao()->findUserByUserId(userId);
}

User UserEngineImpl::findUserByUserName(const QString &userName)
{
    return m_storage->userDao()->findUserByUserName(userName);
}

// Loads the whole user table and searches the list in memory, unlike the lookups by id and name,
// which ask the DAO directly.
User UserEngineImpl::findUserByEmailAddress(const QString &emailAddress)
{
    return selectAllUsers().findUserByEmailAddress(emailAddress);
}

UserList UserEngineImpl::selectUsersByUserIds(const QList<qint64> &userIds)
{
    return selectAllUsers().usersByUserIds(userIds);
}

// Takes the member ids from the relation table first, then filters the full user list by them.
UserList UserEngineImpl::selectUsersByRoomId(qint64 roomId)
{
    return selectAllUsers().usersByUserIds(userIdsByRoomId(roomId));
}

QList<qint64> UserEngineImpl::userIdsByRoomId(qint64 roomId)
{
    return m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId).userIds();
}

} // namespace engine_impl
