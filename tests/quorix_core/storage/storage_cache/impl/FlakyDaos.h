/*
 * Wrappers stand between a cache and the real DAOs and share one small struct of switches, so a
 * test can break a load or act in the middle of a write. The cache is built over the wrapper; the
 * test sets the switches on that same object and can still use the real DAO to prepare or compare
 * rows. A load consults the switches before the real call, so a failed load does not reach the
 * table. A write runs the hook after the real call, so a write that throws skips the hook. Every
 * wrapper carries its own switches, so failing one DAO leaves the others alone.
 */
#pragma once

#include "Attachment.h"
#include "AttachmentDao.h"
#include "AttachmentDownloadTask.h"
#include "AttachmentDownloadTaskDao.h"
#include "AttachmentList.h"
#include "AttachmentUploadTask.h"
#include "AttachmentUploadTaskDao.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "Room.h"
#include "RoomDao.h"
#include "RoomList.h"
#include "StorageException.h"
#include "User.h"
#include "UserDao.h"
#include "UserList.h"

#include <functional>

// Doubles over the SQLite DAOs: every call goes to the real one, except
// that the next whole-table or whole-room load can be made to throw once,
// and a hook can run inside every write, after the row was written and
// before the call returns (where the storage would report discarded
// writes).
struct Flakiness
{
    // Good for one failure only: load() clears it before throwing, so a retry reaches the real
    // DAO.
    bool failNextLoad = false;
    // Counts attempts, not successes: a failed load and its retry add 2.
    int loads = 0;
    // Empty by default, and then writes simply return. Once set it stays set and runs again in
    // every later write through this wrapper until the test replaces it.
    std::function<void()> duringWrite;

    // Has to be the first statement of a wrapped load, so that a simulated failure happens before
    // anything is read.
    void load()
    {
        ++loads;
        if (failNextLoad) {
            // Cleared before the throw, since nothing after the throw would run and every later
            // load would fail too.
            failNextLoad = false;
            throw StorageException(QStringLiteral("FlakyDao"), QStringLiteral("disk I/O error"));
        }
    }
    // Called last in each wrapped write. If the real call throws, control never gets here, so the
    // hook sees only writes that the real DAO accepted.
    void wrote() const
    {
        // Calling an empty std::function throws std::bad_function_call, so a test that sets no
        // hook depends on this check.
        if (duringWrite)
            duringWrite();
    }
};

class FlakyUserDao : public UserDao, public Flakiness
{
public:
    explicit FlakyUserDao(UserDao *real)
        : m_real(real)
    { }
    qint64 nextUserId() override { return m_real->nextUserId(); }
    void insertUser(const User &user) override
    {
        // The row goes in first: a hook that reads the table must already find the new user there.
        m_real->insertUser(user);
        wrote();
    }
    void deleteUserByUserId(qint64 userId) override
    {
        m_real->deleteUserByUserId(userId);
        wrote();
    }
    void updateUser(const User &user) override
    {
        m_real->updateUser(user);
        wrote();
    }
    // Lookups of one user bypass load(), so they neither use up an armed failure nor change the
    // counter.
    User findUserByUserId(qint64 userId) override { return m_real->findUserByUserId(userId); }
    User findUserByUserName(const QString &userName) override
    {
        return m_real->findUserByUserName(userName);
    }
    UserList selectAllUsers() override
    {
        // With failNextLoad set this throws and the real DAO is not asked; the next call returns
        // its list as usual.
        load();
        return m_real->selectAllUsers();
    }

private:
    // Borrowed, not owned: nothing here deletes it, so the real DAO must outlive the wrapper.
    UserDao *m_real;
};

class FlakyRoomDao : public RoomDao, public Flakiness
{
public:
    explicit FlakyRoomDao(RoomDao *real)
        : m_real(real)
    { }
    qint64 nextRoomId() override { return m_real->nextRoomId(); }
    void insertRoom(const Room &room) override
    {
        m_real->insertRoom(room);
        wrote();
    }
    // The hook depends only on the real call returning, not on whether a row matched the id.
    void updateRoom(const Room &room) override
    {
        m_real->updateRoom(room);
        wrote();
    }
    Room findRoomByRoomId(qint64 roomId) override { return m_real->findRoomByRoomId(roomId); }
    RoomList selectAllRooms() override
    {
        load();
        return m_real->selectAllRooms();
    }
    // When the table refuses the delete, the exception passes straight through to the caller and
    // the hook does not run.
    void deleteRoomByRoomId(qint64 roomId) override
    {
        m_real->deleteRoomByRoomId(roomId);
        wrote();
    }

private:
    RoomDao *m_real;
};

class FlakyAttachmentDao : public AttachmentDao, public Flakiness
{
public:
    explicit FlakyAttachmentDao(AttachmentDao *real)
        : m_real(real)
    { }
    qint64 nextAttachmentId() override { return m_real->nextAttachmentId(); }
    void insertAttachment(const Attachment &attachment) override
    {
        m_real->insertAttachment(attachment);
        wrote();
    }
    void updateAttachment(const Attachment &attachment) override
    {
        m_real->updateAttachment(attachment);
        wrote();
    }
    void deleteAttachmentByAttachmentId(qint64 attachmentId) override
    {
        m_real->deleteAttachmentByAttachmentId(attachmentId);
        wrote();
    }
    // The hook runs once per call, not per row: deleting a room with five attachments still runs
    // it once.
    void deleteAttachmentsByRoomId(qint64 roomId) override
    {
        m_real->deleteAttachmentsByRoomId(roomId);
        wrote();
    }
    Attachment findAttachmentByAttachmentId(qint64 attachmentId) override
    {
        return m_real->findAttachmentByAttachmentId(attachmentId);
    }
    // Narrower than a room, yet it goes through load(), so it counts and can use up an armed
    // failure meant for a later call.
    AttachmentList selectAttachmentsByTextMessageId(qint64 textMessageId) override
    {
        load();
        return m_real->selectAttachmentsByTextMessageId(textMessageId);
    }
    // A plain forward, unlike the selection by text message above: an armed failure stays armed
    // across it.
    AttachmentList selectAttachmentsByAttachmentIds(const QList<qint64> &attachmentIds) override
    {
        return m_real->selectAttachmentsByAttachmentIds(attachmentIds);
    }
    // This overload cannot be made to fail. A test of failing range reads therefore needs a cache
    // that loads the whole room through the other overload.
    EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId,
                                                            const EntityIdRange &range) override
    {
        return m_real->attachmentIdToLastModifiedMap(roomId, range);
    }
    // The overload to hand to a cache as its room loader when the load has to fail.
    EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId) override
    {
        load();
        return m_real->attachmentIdToLastModifiedMap(roomId);
    }
    QList<qint64> attachmentIdsByUserId(qint64 userId) override
    {
        return m_real->attachmentIdsByUserId(userId);
    }
    void deleteAttachmentsByTextMessageId(qint64 textMessageId) override
    {
        m_real->deleteAttachmentsByTextMessageId(textMessageId);
        wrote();
    }
    void deleteAttachmentsByUserId(qint64 userId) override
    {
        m_real->deleteAttachmentsByUserId(userId);
        wrote();
    }
    QByteArray attachmentSummaryChecksum(qint64 roomId, int pageSize) override
    {
        return m_real->attachmentSummaryChecksum(roomId, pageSize);
    }
    qint64 attachmentCount() override { return m_real->attachmentCount(); }

private:
    AttachmentDao *m_real;
};

class FlakyUploadTaskDao : public AttachmentUploadTaskDao, public Flakiness
{
public:
    explicit FlakyUploadTaskDao(AttachmentUploadTaskDao *real)
        : m_real(real)
    { }
    void insertAttachmentUploadTask(const AttachmentUploadTask &task) override
    {
        m_real->insertAttachmentUploadTask(task);
        wrote();
    }
    void updateAttachmentUploadTask(const AttachmentUploadTask &task) override
    {
        m_real->updateAttachmentUploadTask(task);
        wrote();
    }
    void deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override
    {
        m_real->deleteAttachmentUploadTaskByAttachmentId(attachmentId);
        wrote();
    }
    AttachmentUploadTask findAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override
    {
        return m_real->findAttachmentUploadTaskByAttachmentId(attachmentId);
    }
    // The only read of this DAO that can fail on demand; the lookup by attachment id is a plain
    // forward.
    QList<AttachmentUploadTask> selectAllAttachmentUploadTasks() override
    {
        load();
        return m_real->selectAllAttachmentUploadTasks();
    }

private:
    AttachmentUploadTaskDao *m_real;
};

class FlakyDownloadTaskDao : public AttachmentDownloadTaskDao, public Flakiness
{
public:
    explicit FlakyDownloadTaskDao(AttachmentDownloadTaskDao *real)
        : m_real(real)
    { }
    void insertAttachmentDownloadTask(const AttachmentDownloadTask &task) override
    {
        m_real->insertAttachmentDownloadTask(task);
        wrote();
    }
    void updateAttachmentDownloadTask(const AttachmentDownloadTask &task) override
    {
        m_real->updateAttachmentDownloadTask(task);
        wrote();
    }
    void deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override
    {
        m_real->deleteAttachmentDownloadTaskByAttachmentId(attachmentId);
        wrote();
    }
    AttachmentDownloadTask findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override
    {
        return m_real->findAttachmentDownloadTaskByAttachmentId(attachmentId);
    }
    // Same order as the other whole-table loads: count, perhaps throw, and only then ask the real
    // DAO.
    QList<AttachmentDownloadTask> selectAllAttachmentDownloadTasks() override
    {
        load();
        return m_real->selectAllAttachmentDownloadTasks();
    }

private:
    AttachmentDownloadTaskDao *m_real;
};
