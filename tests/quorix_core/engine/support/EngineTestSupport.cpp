/*
 * Runs an engine on a database file in a directory of its own and makes its effects comparable as
 * text. EngineFixture builds the storage, bare or behind the cache, hands it to the engine and can
 * restart both on the same file. The dump functions read that file's tables through SQLite
 * directly, past the engine and the cache. EventRecorder listens to the engine's signal and keeps
 * type, texts and a typed copy of each event; copyEngineEvent and keyFieldsText both switch over
 * the event type, so a new kind of event needs a case in both.
 */
#include "EngineTestSupport.h"

#include "AttachmentCreatedEngineEvent.h"
#include "AttachmentDeletedEngineEvent.h"
#include "AttachmentDownloadTaskCreatedEngineEvent.h"
#include "AttachmentDownloadTaskDeletedEngineEvent.h"
#include "AttachmentDownloadTaskUpdatedEngineEvent.h"
#include "AttachmentUpdatedEngineEvent.h"
#include "AttachmentUploadTaskCreatedEngineEvent.h"
#include "AttachmentUploadTaskDeletedEngineEvent.h"
#include "AttachmentUploadTaskUpdatedEngineEvent.h"
#include "ChatHistoryClearedEngineEvent.h"
#include "EngineImpl.h"
#include "LocalDataItemCreatedEngineEvent.h"
#include "LocalDataItemDeletedEngineEvent.h"
#include "RoomCreatedEngineEvent.h"
#include "RoomDeletedEngineEvent.h"
#include "RoomUpdatedEngineEvent.h"
#include "ServerPropertyChangedEngineEvent.h"
#include "StorageTestSupport.h"
#include "TextMessageDeletedEngineEvent.h"
#include "TextMessagesCreatedEngineEvent.h"
#include "TextMessagesMarkedAsReadEngineEvent.h"
#include "TextMessagesUpdatedEngineEvent.h"
#include "UserCreatedEngineEvent.h"
#include "UserDeletedEngineEvent.h"
#include "UserPictureChangedEngineEvent.h"
#include "UserPictureDeletedEngineEvent.h"
#include "UserToRoomRelationCreatedEngineEvent.h"
#include "UserToRoomRelationDeletedEngineEvent.h"
#include "UserToRoomRelationUpdatedEngineEvent.h"
#include "UserUpdatedEngineEvent.h"
#include "impl/StorageCacheImpl.h"
#include "impl/StorageImpl.h"

#include <sqlite3.h>

namespace engine_test {

namespace {

// Keeps the order of the list, so texts compare equal only for the same sequence. The ids 1 and 2
// give "{1, 2}", an empty list gives "{}".
QString idsText(const QList<qint64> &ids)
{
    QStringList texts;
    for (qint64 id : ids)
        texts.append(QString::number(id));
    return QLatin1Char('{') + texts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString attachmentKey(const Attachment &attachment)
{
    // A null attachment gets a word of its own, so that an event without one reads differently
    // from an event with default ids.
    if (attachment.isNull())
        return QStringLiteral("null");
    return QStringLiteral("attachmentId=%1, textMessageId=%2, roomId=%3")
        .arg(attachment.attachmentId())
        .arg(attachment.textMessageId())
        .arg(attachment.roomId());
}

// Serves upload and download tasks alike, as it needs only isNull, attachmentId and state. The
// text does not tell which of the two it was made from; the event type does.
template<typename Task>
QString taskKey(const Task &task)
{
    if (task.isNull())
        return QStringLiteral("null");
    return QStringLiteral("attachmentId=%1, state=%2")
        .arg(task.attachmentId())
        .arg(task.state().name());
}

QString localDataItemKey(const LocalDataItem &item)
{
    if (item.isNull())
        return QStringLiteral("null");
    return QStringLiteral("localDataItemId=%1, dataType=%2")
        .arg(item.localDataItemId())
        .arg(item.dataType().name());
}

// Shared by the events that remove a user, a room or a room's history. For room 20 with file 2000
// and the users 1 and 2 it gives "roomId=20, deletedAttachmentIds={2000}, usersToNotify={1, 2}".
QString deletionKey(const char *idName, qint64 id, const QList<qint64> &deletedAttachmentIds,
                    const QList<qint64> &usersToNotify)
{
    return QStringLiteral("%1=%2, deletedAttachmentIds=%3, usersToNotify=%4")
        .arg(QLatin1String(idName))
        .arg(id)
        .arg(idsText(deletedAttachmentIds), idsText(usersToNotify));
}

// The cast is unchecked, so Event must be the class that belongs to the event's type; a wrong
// pairing is undefined behaviour. Copying as the derived class keeps the fields that a copy of the
// EngineEvent base would cut off.
template<typename Event>
std::shared_ptr<const EngineEvent> copyAs(const EngineEvent &event)
{
    return std::make_shared<Event>(static_cast<const Event &>(event));
}

// Returns one string per row with the columns joined by "|". Values are not escaped, so a value
// that holds "|" looks like two columns, and a null looks like the text NULL. Callers that need
// the difference select quote(column), as dumpTables does.
QStringList queryRows(sqlite3 *handle, const QString &sql)
{
    QStringList result;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &statement, nullptr)
        != SQLITE_OK) {
        // ADD_FAILURE marks the test as failed but lets it run on, so the caller gets an empty
        // list. After a failed prepare the statement is null and there is nothing to finalize.
        ADD_FAILURE() << "cannot prepare " << sql.toStdString() << ": " << sqlite3_errmsg(handle);
        return result;
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        QStringList columns;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            // SQLite owns this text and may free it at the next step, so it is copied into a
            // QString at once. A null pointer stands for an SQL NULL.
            const unsigned char *text = sqlite3_column_text(statement, i);
            columns.append(text ? QString::fromUtf8(reinterpret_cast<const char *>(text))
                                : QStringLiteral("NULL"));
        }
        result.append(columns.join(QLatin1Char('|')));
    }
    // The loop ends on the first result that is not a row. Only SQLITE_DONE is the regular end;
    // with another code the rows read so far are still returned, next to the failure.
    if (step != SQLITE_DONE)
        ADD_FAILURE() << "cannot read " << sql.toStdString() << ": " << sqlite3_errmsg(handle);
    // Needed after an error as well: a statement left open would keep the engine's connection from
    // closing properly.
    sqlite3_finalize(statement);
    return result;
}

} // namespace

// Feeds testing::ValuesIn, so a kind added here runs through the test suites that are instantiated
// with it.
QList<StorageKind> storageKinds()
{
    return {StorageKind::Bare, StorageKind::Cache};
}

QString storageKindText(StorageKind kind)
{
    return kind == StorageKind::Cache ? QStringLiteral("Cache") : QStringLiteral("Bare");
}

// GoogleTest appends this to the test name, which must be unique and may hold only letters, digits
// and underscores. A new kind therefore needs its own text in storageKindText, where anything but
// Cache reads "Bare".
std::string storageKindName(const testing::TestParamInfo<StorageKind> &info)
{
    return storageKindText(info.param).toStdString();
}

EngineFixture::EngineFixture(StorageKind kind)
    : m_kind(kind)
{
    // EXPECT is used because the fatal ASSERT macros return from the function and cannot be used
    // in a constructor.
    EXPECT_TRUE(m_directory.isValid());
    m_databaseFilePathName = m_directory.filePath(QStringLiteral("quorix_server_database_v9.db"));
    // Has to come last, since start reads both m_kind and the path.
    start();
}

// The body runs before the members are destroyed, so the engine and its storage are gone before
// m_directory is.
EngineFixture::~EngineFixture()
{
    stop();
}

void EngineFixture::start()
{
    // A second call while the engine runs changes nothing; the pointers handed out before stay
    // valid.
    if (m_engine)
        return;
    auto storageImpl = std::make_unique<StorageImpl>(m_databaseFilePathName);
    // Points to the inner storage for both kinds, whereas m_storage is what the engine works with.
    // For Bare the two are the same object, for Cache m_storage is the cache in front.
    m_storageImpl = storageImpl.get();
    Storage *storage = storageImpl.get();
    if (m_kind == StorageKind::Cache)
        storage = storage_cache_impl::StorageCacheImpl::create(storageImpl.get(), nullptr);
    // Without the release the StorageImpl would be destroyed at the end of this function, while
    // the engine still uses it.
    storageImpl.release(); // now owned by the cache or, bare, by the engine
    m_storage = storage;
    m_engine = std::make_unique<engine_impl::EngineImpl>(storage, nullptr);
}

// The engine goes first and takes the storage with it, which is why both raw pointers are cleared
// afterwards: they would dangle. Calling it twice does no harm.
void EngineFixture::stop()
{
    m_engine.reset();
    m_storage = nullptr;
    m_storageImpl = nullptr;
}

// The file stays, so the new engine starts from what the old one had stored. Engine and storage
// are new objects: pointers fetched earlier are invalid, and an EventRecorder connected to the old
// engine hears nothing from the new one.
void EngineFixture::restart()
{
    stop();
    start();
}

bool EngineFixture::finishPass() const
{
    return storage_test::finishPass(m_databaseFilePathName);
}

// Reads the tables through the connection found for the file path, so the engine has to be
// started.
QStringList EngineFixture::dump(const QStringList &skippedTables) const
{
    return dumpTables(storageHandle(m_databaseFilePathName), skippedTables);
}

QStringList EngineFixture::rows(const QString &sql) const
{
    return queryRows(storageHandle(m_databaseFilePathName), sql);
}

// A missing connection fails the test without ending it, and the null pointer is passed on.
// dumpTables answers it with an empty list.
sqlite3 *storageHandle(const QString &databaseFilePathName)
{
    sqlite3 *handle = storage_test::sqliteHandle(databaseFilePathName);
    EXPECT_NE(handle, nullptr) << "no open connection " << databaseFilePathName.toStdString();
    return handle;
}

// Gives one line per row, the table name followed by the quoted values. Tables and rows are
// sorted, so two dumps of equal content are equal lists, whatever order the rows were inserted in.
QStringList dumpTables(sqlite3 *handle, const QStringList &skippedTables)
{
    QStringList result;
    if (!handle)
        return result;
    // Tables whose names start with sqlite_ are SQLite's own bookkeeping, such as the
    // autoincrement counters, and are left out.
    const QStringList tables = queryRows(
        handle,
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                       "LIKE 'sqlite_%' ORDER BY name"));
    for (const QString &table : tables) {
        if (skippedTables.contains(table))
            continue;
        QStringList values;
        // Maps the position in the primary key to the column. QMap iterates by ascending key, so a
        // composite key is sorted in its declared order even if the table lists its columns
        // differently.
        QMap<int, QString> keyColumns;
        for (const QString &column :
             queryRows(handle, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table))) {
            // cid|name|type|notnull|dflt_value|pk
            const QStringList fields = column.split(QLatin1Char('|'));
            // The quotes let a column be named like an SQL keyword.
            const QString name = QLatin1Char('"') + fields.at(1) + QLatin1Char('"');
            // The SQL function quote puts text in quotes, writes blobs as hex and nulls as a bare
            // NULL. This keeps an empty text, the text 'NULL' and a real null apart, and binary
            // values survive the conversion to text.
            values.append(QStringLiteral("quote(%1)").arg(name));
            // The pk field is 0 for a column outside the primary key, otherwise its position
            // counted from 1. It is read as the last field, so a "|" inside the default value
            // before it does no harm. In "0|id|INTEGER|1||2" the column id is second in the key.
            if (fields.last().toInt() > 0)
                keyColumns.insert(fields.last().toInt(), name);
        }
        // A table without a primary key still has a rowid, because SQLite demands a primary key
        // for tables declared WITHOUT ROWID.
        const QString order
            = keyColumns.isEmpty() ? QStringLiteral("rowid") : keyColumns.values().join(u", ");
        // The three texts are filled in by a single arg call, so a "%1" inside a table or column
        // name is not taken for a placeholder.
        const QString sql = QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY %3")
                                .arg(values.join(u", "), table, order);
        for (const QString &row : queryRows(handle, sql))
            result.append(table + QLatin1Char('|') + row);
    }
    return result;
}

// The engine passes events by reference, and a test looks at them after the signal has returned,
// so it needs a copy of its own. The type selects the class to copy as; each case must name the
// class that the engine uses for that type, as copyAs does not check it.
std::shared_ptr<const EngineEvent> copyEngineEvent(const EngineEvent &event)
{
    switch (event.type().value()) {
    case EngineEventType::UserCreated:
        return copyAs<UserCreatedEngineEvent>(event);
    case EngineEventType::UserUpdated:
        return copyAs<UserUpdatedEngineEvent>(event);
    case EngineEventType::UserDeleted:
        return copyAs<UserDeletedEngineEvent>(event);
    case EngineEventType::UserPictureChanged:
        return copyAs<UserPictureChangedEngineEvent>(event);
    case EngineEventType::UserPictureDeleted:
        return copyAs<UserPictureDeletedEngineEvent>(event);
    case EngineEventType::RoomCreated:
        return copyAs<RoomCreatedEngineEvent>(event);
    case EngineEventType::RoomUpdated:
        return copyAs<RoomUpdatedEngineEvent>(event);
    case EngineEventType::RoomDeleted:
        return copyAs<RoomDeletedEngineEvent>(event);
    case EngineEventType::ChatHistoryCleared:
        return copyAs<ChatHistoryClearedEngineEvent>(event);
    case EngineEventType::UserToRoomRelationCreated:
        return copyAs<UserToRoomRelationCreatedEngineEvent>(event);
    case EngineEventType::UserToRoomRelationUpdated:
        return copyAs<UserToRoomRelationUpdatedEngineEvent>(event);
    case EngineEventType::UserToRoomRelationDeleted:
        return copyAs<UserToRoomRelationDeletedEngineEvent>(event);
    case EngineEventType::TextMessagesCreated:
        return copyAs<TextMessagesCreatedEngineEvent>(event);
    case EngineEventType::TextMessagesUpdated:
        return copyAs<TextMessagesUpdatedEngineEvent>(event);
    case EngineEventType::TextMessageDeleted:
        return copyAs<TextMessageDeletedEngineEvent>(event);
    case EngineEventType::AttachmentCreated:
        return copyAs<AttachmentCreatedEngineEvent>(event);
    case EngineEventType::AttachmentUpdated:
        return copyAs<AttachmentUpdatedEngineEvent>(event);
    case EngineEventType::AttachmentDeleted:
        return copyAs<AttachmentDeletedEngineEvent>(event);
    case EngineEventType::AttachmentUploadTaskCreated:
        return copyAs<AttachmentUploadTaskCreatedEngineEvent>(event);
    case EngineEventType::AttachmentUploadTaskUpdated:
        return copyAs<AttachmentUploadTaskUpdatedEngineEvent>(event);
    case EngineEventType::AttachmentUploadTaskDeleted:
        return copyAs<AttachmentUploadTaskDeletedEngineEvent>(event);
    case EngineEventType::AttachmentDownloadTaskCreated:
        return copyAs<AttachmentDownloadTaskCreatedEngineEvent>(event);
    case EngineEventType::AttachmentDownloadTaskUpdated:
        return copyAs<AttachmentDownloadTaskUpdatedEngineEvent>(event);
    case EngineEventType::AttachmentDownloadTaskDeleted:
        return copyAs<AttachmentDownloadTaskDeletedEngineEvent>(event);
    case EngineEventType::LocalDataItemCreated:
        return copyAs<LocalDataItemCreatedEngineEvent>(event);
    case EngineEventType::LocalDataItemDeleted:
        return copyAs<LocalDataItemDeletedEngineEvent>(event);
    case EngineEventType::ServerPropertyChanged:
        return copyAs<ServerPropertyChangedEngineEvent>(event);
    case EngineEventType::TextMessagesMarkedAsRead:
        return copyAs<TextMessagesMarkedAsReadEngineEvent>(event);
    // These two kinds have no event class to copy as, so they leave the switch, fail the test and
    // give a null pointer.
    case EngineEventType::UserPictureCreated:
    case EngineEventType::LocalDataItemUpdated:
        break;
    }
    ADD_FAILURE() << "an event of a kind without class: " << event.type().name().toStdString();
    return nullptr;
}

// Reduces an event to the ids and states that identify it, so a test can compare one short line
// and not whole objects. The text does not name the event type, and several kinds share a format,
// so it should be compared together with the type.
QString keyFieldsText(const EngineEvent &event)
{
    switch (event.type().value()) {
    case EngineEventType::UserCreated:
        return QStringLiteral("userId=%1")
            .arg(static_cast<const UserCreatedEngineEvent &>(event).m_userId);
    case EngineEventType::UserUpdated: {
        const auto &e = static_cast<const UserUpdatedEngineEvent &>(event);
        // Both ids are shown, so an event whose old and new user do not belong together is
        // noticed.
        return QStringLiteral("userId=%1, oldUserId=%2")
            .arg(e.m_user.userId())
            .arg(e.m_oldUser.userId());
    }
    case EngineEventType::UserDeleted: {
        const auto &e = static_cast<const UserDeletedEngineEvent &>(event);
        return deletionKey("userId", e.m_userId, e.m_deletedAttachmentIds, e.m_usersToNotify);
    }
    case EngineEventType::UserPictureChanged:
        return QStringLiteral("userId=%1")
            .arg(static_cast<const UserPictureChangedEngineEvent &>(event).m_userId);
    case EngineEventType::UserPictureDeleted:
        return QStringLiteral("userId=%1")
            .arg(static_cast<const UserPictureDeletedEngineEvent &>(event).m_userId);
    case EngineEventType::RoomCreated:
        return QStringLiteral("roomId=%1")
            .arg(static_cast<const RoomCreatedEngineEvent &>(event).m_roomId);
    case EngineEventType::RoomUpdated:
        return QStringLiteral("roomId=%1")
            .arg(static_cast<const RoomUpdatedEngineEvent &>(event).m_roomId);
    case EngineEventType::RoomDeleted: {
        const auto &e = static_cast<const RoomDeletedEngineEvent &>(event);
        return deletionKey("roomId", e.m_roomId, e.m_deletedAttachmentIds, e.m_usersToNotify);
    }
    case EngineEventType::ChatHistoryCleared: {
        const auto &e = static_cast<const ChatHistoryClearedEngineEvent &>(event);
        // Same format as for a deleted room; only the type tells a cleared history from a removed
        // room.
        return deletionKey("roomId", e.m_roomId, e.m_deletedAttachmentIds, e.m_usersToNotify);
    }
    case EngineEventType::UserToRoomRelationCreated: {
        const auto &e = static_cast<const UserToRoomRelationCreatedEngineEvent &>(event);
        return QStringLiteral("userId=%1, roomId=%2").arg(e.m_userId).arg(e.m_roomId);
    }
    case EngineEventType::UserToRoomRelationUpdated: {
        const auto &e = static_cast<const UserToRoomRelationUpdatedEngineEvent &>(event);
        return QStringLiteral("userId=%1, roomId=%2").arg(e.m_userId).arg(e.m_roomId);
    }
    case EngineEventType::UserToRoomRelationDeleted: {
        const auto &e = static_cast<const UserToRoomRelationDeletedEngineEvent &>(event);
        return QStringLiteral("userId=%1, roomId=%2, usersToNotify=%3")
            .arg(e.m_userId)
            .arg(e.m_roomId)
            .arg(idsText(e.m_usersToNotify));
    }
    case EngineEventType::TextMessagesCreated: {
        const auto &e = static_cast<const TextMessagesCreatedEngineEvent &>(event);
        // The texts go into one arg call and are replaced together. Messages 100 and 101, newly
        // created, give "textMessageIds={100, 101}, isNewlyCreated=true".
        return QStringLiteral("textMessageIds=%1, isNewlyCreated=%2")
            .arg(idsText(e.m_textMessages.textMessageIds()),
                 e.m_isNewlyCreated ? QStringLiteral("true") : QStringLiteral("false"));
    }
    case EngineEventType::TextMessagesUpdated: {
        const auto &e = static_cast<const TextMessagesUpdatedEngineEvent &>(event);
        return QStringLiteral("textMessageIds=%1, oldTextMessageIds=%2")
            .arg(idsText(e.m_textMessages.textMessageIds()),
                 idsText(e.m_oldTextMessages.textMessageIds()));
    }
    case EngineEventType::TextMessageDeleted: {
        const auto &e = static_cast<const TextMessageDeletedEngineEvent &>(event);
        return QStringLiteral("textMessageId=%1, roomId=%2")
            .arg(e.m_textMessage.textMessageId())
            .arg(e.m_textMessage.roomId());
    }
    case EngineEventType::TextMessagesMarkedAsRead:
        return QStringLiteral("readerUserId=%1")
            .arg(static_cast<const TextMessagesMarkedAsReadEngineEvent &>(event).m_readerUserId);
    case EngineEventType::AttachmentCreated:
        return attachmentKey(static_cast<const AttachmentCreatedEngineEvent &>(event).m_attachment);
    case EngineEventType::AttachmentUpdated: {
        const auto &e = static_cast<const AttachmentUpdatedEngineEvent &>(event);
        // Either side may read "null" on its own, so the text shows whether the event carried an
        // old attachment.
        return attachmentKey(e.m_attachment) + QStringLiteral("; old: ")
            + attachmentKey(e.m_oldAttachment);
    }
    case EngineEventType::AttachmentDeleted: {
        const auto &e = static_cast<const AttachmentDeletedEngineEvent &>(event);
        // Works from two plain ids, as the event holds no Attachment; the room is therefore not
        // part of the text.
        return QStringLiteral("attachmentId=%1, textMessageId=%2")
            .arg(e.m_attachmentId)
            .arg(e.m_textMessageId);
    }
    case EngineEventType::AttachmentUploadTaskCreated: {
        const auto &e = static_cast<const AttachmentUploadTaskCreatedEngineEvent &>(event);
        // The seeded upload task with its attachment ends in "; attachment: attachmentId=1000,
        // textMessageId=100, roomId=10".
        return taskKey(e.m_attachmentUploadTask) + QStringLiteral("; attachment: ")
            + attachmentKey(e.m_attachment);
    }
    case EngineEventType::AttachmentUploadTaskUpdated: {
        const auto &e = static_cast<const AttachmentUploadTaskUpdatedEngineEvent &>(event);
        // An update carries the old task in place of the attachment, so a state change can be read
        // off the line: the new state stands first, the old one after "; old: ".
        return taskKey(e.m_attachmentUploadTask) + QStringLiteral("; old: ")
            + taskKey(e.m_oldAttachmentUploadTask);
    }
    case EngineEventType::AttachmentUploadTaskDeleted:
        return taskKey(static_cast<const AttachmentUploadTaskDeletedEngineEvent &>(event)
                           .m_deletedAttachmentUploadTask);
    case EngineEventType::AttachmentDownloadTaskCreated: {
        const auto &e = static_cast<const AttachmentDownloadTaskCreatedEngineEvent &>(event);
        return taskKey(e.m_attachmentDownloadTask) + QStringLiteral("; attachment: ")
            + attachmentKey(e.m_attachment);
    }
    case EngineEventType::AttachmentDownloadTaskUpdated: {
        const auto &e = static_cast<const AttachmentDownloadTaskUpdatedEngineEvent &>(event);
        return taskKey(e.m_attachmentDownloadTask) + QStringLiteral("; old: ")
            + taskKey(e.m_oldAttachmentDownloadTask);
    }
    case EngineEventType::AttachmentDownloadTaskDeleted:
        return taskKey(static_cast<const AttachmentDownloadTaskDeletedEngineEvent &>(event)
                           .m_deletedAttachmentDownloadTask);
    case EngineEventType::LocalDataItemCreated:
        return localDataItemKey(
            static_cast<const LocalDataItemCreatedEngineEvent &>(event).m_localDataItem);
    case EngineEventType::LocalDataItemDeleted:
        return localDataItemKey(
            static_cast<const LocalDataItemDeletedEngineEvent &>(event).m_localDataItem);
    case EngineEventType::ServerPropertyChanged: {
        const auto &e = static_cast<const ServerPropertyChangedEngineEvent &>(event);
        // Only the types are compared here, not the values of the property; a test that cares
        // about those has to use the copied event.
        return QStringLiteral("type=%1, oldType=%2")
            .arg(e.m_serverProperty.type().name(), e.m_oldServerProperty.type().name());
    }
    // No failure is raised here, only a text that says so. EventRecorder calls copyEngineEvent for
    // the same event, and that reports it.
    case EngineEventType::UserPictureCreated:
    case EngineEventType::LocalDataItemUpdated:
        break;
    }
    return QStringLiteral("no class for ") + event.type().name();
}

// Events emitted before the recorder exists are not seen, so create it after the seed is written
// if only later events matter. Qt drops the connection when the engine or the recorder is
// destroyed.
EventRecorder::EventRecorder(Engine *engine, QObject *parent)
    : QObject(parent)
{
    connect(engine, &Engine::engineEvent, this, &EventRecorder::onEngineEvent);
}

// Keeps the order of arrival, as texts and keyFields do, so the same index in the three lists
// means the same event.
QList<EngineEventType> EventRecorder::types() const
{
    QList<EngineEventType> result;
    for (const RecordedEvent &event : m_events)
        result.append(event.type);
    return result;
}

QStringList EventRecorder::texts() const
{
    QStringList result;
    for (const RecordedEvent &event : m_events)
        result.append(event.text);
    return result;
}

QStringList EventRecorder::keyFields() const
{
    QStringList result;
    for (const RecordedEvent &event : m_events)
        result.append(event.keyFields);
    return result;
}

void EventRecorder::onEngineEvent(const EngineEvent &event)
{
    // The texts are taken while the event is being delivered, and nothing in the record refers to
    // the engine's own object. The copy is null for a kind without class.
    m_events.append({event.type(), event.toString(), keyFieldsText(event), copyEngineEvent(event)});
    // Optional. It runs inside the slot and after the append, so a check sees its own event as the
    // last one in m_events and can look at the engine's state at the time of the signal.
    if (m_check)
        m_check(event);
}

} // namespace engine_test
