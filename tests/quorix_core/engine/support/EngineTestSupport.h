#pragma once

#include "EngineEvent.h"
#include "EngineEventType.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

class Engine;
class Storage;
class StorageImpl;
struct sqlite3;

namespace engine_impl {
class EngineImpl;
}

namespace engine_test {

// What the engine is given: the SQLite storage itself, or the storage cache
// over it as in the running server. Tables of cases run over both, and
// their events and rows must agree.
enum class StorageKind { Bare, Cache };

QList<StorageKind> storageKinds();
// For gtest's parameterised names: "Bare" or "Cache".
std::string storageKindName(const testing::TestParamInfo<StorageKind> &info);
QString storageKindText(StorageKind kind);

// A storage on a database file in a temporary directory, the cache over it
// when asked for, and the engine over that. The engine owns everything
// below it; restart() builds all of it again on the same file.
class EngineFixture
{
public:
    explicit EngineFixture(StorageKind kind = StorageKind::Bare);
    ~EngineFixture();
    EngineFixture(const EngineFixture &) = delete;
    EngineFixture &operator=(const EngineFixture &) = delete;

    StorageKind kind() const { return m_kind; }
    engine_impl::EngineImpl *engine() const { return m_engine.get(); }
    // What the engine was given.
    Storage *storage() const { return m_storage; }
    // The SQLite storage under the cache, or the storage itself.
    StorageImpl *storageImpl() const { return m_storageImpl; }
    // Also the name of the storage's connection.
    const QString &databaseFilePathName() const { return m_databaseFilePathName; }
    QString directoryPath() const { return m_directory.path(); }

    // Builds storage and engine; the constructor already did.
    void start();
    // Destroys the engine and with it the storages: the open pass is
    // committed, the cache saves its snapshot.
    void stop();
    void restart();

    // Lets the event loop commit the pass; false when it did not.
    bool finishPass() const;

    // Every row of every table as the storage's own connection sees it,
    // this pass's writes included.
    QStringList dump(const QStringList &skippedTables = {}) const;
    // Rows of a query on the storage's own connection, columns joined by "|".
    QStringList rows(const QString &sql) const;

private:
    StorageKind m_kind;
    QTemporaryDir m_directory;
    QString m_databaseFilePathName;
    std::unique_ptr<engine_impl::EngineImpl> m_engine;
    Storage *m_storage = nullptr;
    StorageImpl *m_storageImpl = nullptr;
};

// The handle of the SQLite connection under the storage's Qt connection.
sqlite3 *storageHandle(const QString &databaseFilePathName);

// Every row of every table, each as "TABLE|value|value...", the tables by
// name and the rows by primary key. Values are in SQL literal form, so that
// blobs and texts compare exactly and NULL is told apart from 'NULL'.
QStringList dumpTables(sqlite3 *handle, const QStringList &skippedTables = {});

// A copy of any engine event, as its own class.
std::shared_ptr<const EngineEvent> copyEngineEvent(const EngineEvent &event);

// The fields that tell which data an event is about, in a short fixed form:
// ids of the entities it carries and the states or types that changed, e.g.
// "userId=3, roomId=7, usersToNotify={3, 7}" or
// "attachmentId=5, textMessageId=4, roomId=2". Tables of expected events
// compare this besides the type and the debug text, because many debug
// texts show no field at all.
QString keyFieldsText(const EngineEvent &event);

// One delivery the recorder saw.
struct RecordedEvent
{
    EngineEventType type;
    QString text;
    QString keyFields;
    std::shared_ptr<const EngineEvent> event;

    template<typename Event>
    const Event &as() const
    {
        return dynamic_cast<const Event &>(*event);
    }
};

// Listens to the engine's feed and keeps a copy of each event. A check set
// with setCheck runs inside the delivery, while the emitting operation has
// not returned yet, so it sees the state the event announces.
class EventRecorder : public QObject
{
    Q_OBJECT
public:
    explicit EventRecorder(Engine *engine, QObject *parent = nullptr);

    void setCheck(const std::function<void(const EngineEvent &)> &check) { m_check = check; }
    const QList<RecordedEvent> &events() const { return m_events; }
    qsizetype size() const { return m_events.size(); }
    bool isEmpty() const { return m_events.isEmpty(); }
    const RecordedEvent &at(qsizetype index) const { return m_events.at(index); }
    QList<EngineEventType> types() const;
    QStringList texts() const;
    QStringList keyFields() const;
    void clear() { m_events.clear(); }

public slots:
    void onEngineEvent(const EngineEvent &event);

private:
    QList<RecordedEvent> m_events;
    std::function<void(const EngineEvent &)> m_check;
};

} // namespace engine_test

// Readable values in gtest's failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << "{\n";
    for (const QString &text : texts)
        *out << "  \"" << text.toStdString() << "\"\n";
    *out << '}';
}

inline void PrintTo(const EngineEventType &type, std::ostream *out)
{
    *out << type.name().toStdString();
}
