#pragma once

#include <QList>
#include <QString>
#include <random>

class Storage;
class TextMessage;

namespace storage_cache_test {

// Writes through a storage cache picked by a seeded generator, shaped the
// way the engine writes: replies go under top-level messages of their room,
// a message with replies stays where it is, rows are deleted only once
// nothing refers to them. What exists is read from the wrapped storage.
class StorageCacheRandomWrites
{
public:
    explicit StorageCacheRandomWrites(quint32 seed);

    void setStorages(Storage *cache, Storage *wrapped);

    // Users, rooms, memberships, messages and attachments to start from.
    void fill(int userCount, int roomCount, int messageCount, int attachmentCount);

    // One write, or a short sequence that belongs together; returns what it
    // did. Restarting and clearing are the caller's, so it is told with
    // wantsRestart or wantsClear instead.
    QString step();
    bool wantsRestart() const { return m_wantsRestart; }
    bool wantsClear() const { return m_wantsClear; }
    // Whether the last step wrote text the database cannot hold as given.
    bool wroteUnstorableText() const { return m_wroteUnstorableText; }

    int pick(int count);
    bool chance(int percent);

private:
    QString insertMessage();
    QString updateMessage();
    QString deleteMessage();
    QString markRead();
    QString join();
    QString leave();
    QString updateMembership();
    QString deleteRoomMemberships();
    QString deleteUserMemberships();
    QString deleteMessagesInBulk();
    QString insertAttachment();
    QString updateAttachment();
    QString deleteAttachment();
    QString changeTask();
    QString changeUser();
    QString changeRoom();
    QString changeServerProperty();

    QList<qint64> userIds();
    QList<qint64> roomIds();
    QList<TextMessage> messages();
    QList<qint64> topLevelIds(qint64 roomId, qint64 except);
    bool hasReplies(qint64 textMessageId);
    QList<qint64> memberIds(qint64 roomId);
    QList<qint64> attachmentIds(const QString &condition = QString());
    // Drops the transfer tasks and then the attachments of the messages.
    void deleteAttachmentsOf(const QList<qint64> &textMessageIds);
    void deleteTasksOf(qint64 attachmentId);
    QList<qint64> ids(const QString &statement);
    QString messageText(qint64 textMessageId);
    void setIssueFields(TextMessage &message);
    qint64 tick() { return ++m_clock; }

    std::mt19937 m_random;
    Storage *m_cache = nullptr;
    Storage *m_wrapped = nullptr;
    qint64 m_clock = 1700000000000;
    bool m_wantsRestart = false;
    bool m_wantsClear = false;
    bool m_wroteUnstorableText = false;
};

} // namespace storage_cache_test
