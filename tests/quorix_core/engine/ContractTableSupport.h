#pragma once

#include "AttachmentDownloadTask.h"
#include "AttachmentUploadTask.h"
#include "EngineTestSupport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class LogCapture;

namespace engine_test {

// An announced event as the contract tables show it: its kind, its debug
// text and the ids it carries.
struct ExpectedEvent
{
    EngineEventType type;
    QString text;
    QString keyFields;
};

// An announced event as tables show it that compare no debug text: its
// kind and the ids it carries.
struct ExpectedKeyFields
{
    EngineEventType type;
    QString keyFields;
};

// Expected events several engines announce, in the forms they show them.
ExpectedEvent membershipDeleted(qint64 userId, qint64 roomId, const QString &usersToNotify);
ExpectedEvent uploadDeleted(const AttachmentUploadTask &task);
ExpectedEvent downloadDeleted(const AttachmentDownloadTask &task);

template<typename Task>
QString taskKey(const Task &task)
{
    return QStringLiteral("attachmentId=%1, state=%2")
        .arg(task.attachmentId())
        .arg(task.state().name());
}

// Composed texts go to the log in double quotes.
QString quoted(const QString &text);

// What one case left behind on one storage; the storages must agree on it.
struct ContractOutcome
{
    QStringList texts;
    QStringList keyFields;
    QStringList dump;
};

// One case on one storage: the engine over a freshly seeded database, the
// database before and after the call, and what the call announced and
// logged. Declared first in a case's run, so that its failures name the
// storage kind.
class ContractRun
{
public:
    explicit ContractRun(StorageKind kind);
    ~ContractRun();
    ContractRun(const ContractRun &) = delete;
    ContractRun &operator=(const ContractRun &) = delete;

    EngineFixture &fixture() { return m_fixture; }
    engine_impl::EngineImpl *engine() const { return m_fixture.engine(); }

    // Takes the database as the call finds it, then records every event
    // and log line; check runs inside each delivery.
    void watch(const std::function<void(engine_impl::EngineImpl *, const EngineEvent &)> &check);
    // Takes the database as the call left it.
    void finish();

    const EventRecorder &recorder() const { return *m_recorder; }
    const LogCapture &log() const { return *m_log; }
    const QStringList &before() const { return m_before; }
    const QStringList &after() const { return m_after; }

private:
    testing::ScopedTrace m_trace;
    EngineFixture m_fixture;
    QStringList m_before;
    QStringList m_after;
    std::unique_ptr<EventRecorder> m_recorder;
    std::unique_ptr<LogCapture> m_log;
};

// The dump without the rows of the given tables.
QStringList withoutTables(const QStringList &dump, const QStringList &tables);

// Times the engine takes from the clock differ from run to run; every other
// number in the seed is small.
QStringList withClockTimesMasked(QStringList rows);

// The recorder saw exactly the expected events, in order. Tables whose
// expectations carry a debug text have it compared too.
template<typename Expected>
void expectAnnounced(const EventRecorder &recorder, const QList<Expected> &events)
{
    constexpr bool hasText = requires(const Expected &e)
    {
        e.text;
    };
    QList<EngineEventType> expectedTypes;
    QStringList expectedTexts;
    QStringList expectedKeyFields;
    for (const Expected &event : events) {
        expectedTypes.append(event.type);
        if constexpr (hasText) {
            expectedTexts.append(event.text);
        }
        expectedKeyFields.append(event.keyFields);
    }
    EXPECT_EQ(recorder.types(), expectedTypes);
    if constexpr (hasText) {
        EXPECT_EQ(recorder.texts(), expectedTexts);
    }
    EXPECT_EQ(recorder.keyFields(), expectedKeyFields);
}

// The call wrote the one critical or warning line, or none when it is
// empty, and no line names its source: engine lines go to users' logs as
// they are.
void expectOnlyProblem(const LogCapture &log, const QString &line);

// Without announcement and without tables it may change, the call must
// leave the whole database as it was (whatWrote says otherwise); else
// nothing outside those tables may change.
void expectUnchangedOutside(const QStringList &before, const QStringList &after, bool announced,
                            const QStringList &changedTables, const char *whatWrote);

// Runs one case on every storage kind and checks that they agree on the
// events and on the database the case left.
void expectStoragesAgree(const char *caseName,
                         const std::function<ContractOutcome(StorageKind)> &run);

} // namespace engine_test
