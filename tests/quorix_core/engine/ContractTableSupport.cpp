#include "ContractTableSupport.h"

#include "EngineImpl.h"
#include "EngineSeed.h"

#include <LogCapture.h>

#include <QRegularExpression>

namespace engine_test {

ContractRun::ContractRun(StorageKind kind)
    : m_trace(__FILE__, __LINE__, storageKindText(kind).toStdString())
    , m_fixture(kind)
{
    seed::write(m_fixture.storage());
}

ContractRun::~ContractRun() = default;

void ContractRun::watch(
    const std::function<void(engine_impl::EngineImpl *, const EngineEvent &)> &check)
{
    m_before = m_fixture.dump();
    m_recorder = std::make_unique<EventRecorder>(m_fixture.engine());
    m_recorder->setCheck([this, check](const EngineEvent &event) { check(engine(), event); });
    m_log = std::make_unique<LogCapture>();
}

void ContractRun::finish()
{
    m_after = m_fixture.dump();
}

ExpectedEvent membershipDeleted(qint64 userId, qint64 roomId, const QString &usersToNotify)
{
    return {EngineEventType::UserToRoomRelationDeleted,
            QStringLiteral("UserToRoomRelationDeletedEngineEvent[m_userId=%1, m_roomId=%2, "
                           "m_usersToNotify=%3]")
                .arg(userId)
                .arg(roomId)
                .arg(usersToNotify),
            QStringLiteral("userId=%1, roomId=%2, usersToNotify=%3")
                .arg(userId)
                .arg(roomId)
                .arg(usersToNotify)};
}

ExpectedEvent uploadDeleted(const AttachmentUploadTask &task)
{
    return {
        EngineEventType::AttachmentUploadTaskDeleted,
        QStringLiteral("AttachmentUploadTaskDeletedEngineEvent[m_deletedAttachmentUploadTask=%1]")
            .arg(task.toString()),
        taskKey(task)};
}

ExpectedEvent downloadDeleted(const AttachmentDownloadTask &task)
{
    return {EngineEventType::AttachmentDownloadTaskDeleted,
            QStringLiteral(
                "AttachmentDownloadTaskDeletedEngineEvent[m_deletedAttachmentDownloadTask=%1]")
                .arg(task.toString()),
            taskKey(task)};
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QStringList withoutTables(const QStringList &dump, const QStringList &tables)
{
    QStringList rest;
    for (const QString &row : dump) {
        if (!tables.contains(row.section(QLatin1Char('|'), 0, 0))) {
            rest.append(row);
        }
    }
    return rest;
}

QStringList withClockTimesMasked(QStringList rows)
{
    static const QRegularExpression clockTime(QStringLiteral("\\b1[6-9]\\d{11}\\b"));
    for (QString &row : rows) {
        row.replace(clockTime, QStringLiteral("NOW"));
    }
    return rows;
}

void expectOnlyProblem(const LogCapture &log, const QString &line)
{
    const QStringList problems = log.messages(QtCriticalMsg) + log.messages(QtWarningMsg);
    EXPECT_EQ(problems, line.isEmpty() ? QStringList() : QStringList {line});
    for (const LogCapture::Entry &entry : log.entries()) {
        EXPECT_TRUE(entry.function.isEmpty()) << entry.function.toStdString();
    }
}

void expectUnchangedOutside(const QStringList &before, const QStringList &after, bool announced,
                            const QStringList &changedTables, const char *whatWrote)
{
    if (!announced && changedTables.isEmpty()) {
        EXPECT_EQ(after, before) << whatWrote;
    } else {
        EXPECT_EQ(withoutTables(after, changedTables), withoutTables(before, changedTables));
    }
}

void expectStoragesAgree(const char *caseName,
                         const std::function<ContractOutcome(StorageKind)> &run)
{
    SCOPED_TRACE(caseName);
    QList<ContractOutcome> outcomes;
    for (const StorageKind kind : storageKinds()) {
        outcomes.append(run(kind));
    }
    for (qsizetype i = 1; i < outcomes.size(); ++i) {
        EXPECT_EQ(outcomes.at(i).texts, outcomes.at(0).texts);
        EXPECT_EQ(outcomes.at(i).keyFields, outcomes.at(0).keyFields);
        EXPECT_EQ(outcomes.at(i).dump, outcomes.at(0).dump) << "the storages disagree";
    }
}

} // namespace engine_test
