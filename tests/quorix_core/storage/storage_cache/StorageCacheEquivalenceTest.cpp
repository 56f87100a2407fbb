/*
 * Runs a seeded sequence of writes through the cache and, after each one, compares the cache's
 * answers with those of the storage it wraps. StorageCacheRandomWrites makes the write and asks
 * for a restart or a clear through flags, which the loop carries out before cacheDifferences
 * compares. A second test writes behind the cache's back to show that the comparison notices stale
 * memory. Writes and scopes draw from one generator, so an extra draw anywhere changes the rest of
 * a seed's run.
 */
#include "StorageCacheEquivalence.h"
#include "StorageCacheFixture.h"
#include "StorageCacheRandomWrites.h"
#include "TextMessageDao.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationList.h"

#include <LogCapture.h>

#include <QSet>

using namespace storage_cache_test;

namespace {

// The main net under the caches: a long seeded sequence of writes through
// the cache, and after every one of them each answer the cache gives from
// memory must be the one the wrapped storage gives from its tables.
class StorageCacheEquivalenceTest : public StorageCacheFixture,
                                    public ::testing::WithParamInterface<quint32>
{
protected:
    // Sometimes only a part is asked, so that later writes meet caches that
    // hold some users and rooms and not others.
    EquivalenceScope scopeFor(StorageCacheRandomWrites &writes)
    {
        // The inner call only supplies room ids, as the filters have to exist before the full
        // scope can be built. Rooms are read anew at each step, while the filtered users stay
        // fixed.
        EquivalenceScope whole = wholeDatabaseScope(
            *m_wrapped,
            issueFilterTable(m_firstUserIds, wholeDatabaseScope(*m_wrapped, {}).roomIds.mid(0, 6)));
        if (writes.chance(50))
            return whole;
        EquivalenceScope part = whole;
        // Each id survives with a chance of one half, independently, so a list may also end up
        // empty.
        for (QList<qint64> *ids :
             {&part.userIds, &part.roomIds, &part.textMessageIds, &part.attachmentIds}) {
            QList<qint64> kept;
            for (qint64 id : *ids)
                if (writes.chance(50))
                    kept.append(id);
            *ids = kept;
        }
        if (writes.chance(50))
            part.issueFilters.clear();
        return part;
    }

    // The users present after the fill. The scope ends with an id past the last user, so taking
    // six of the seven entries leaves that one out.
    QList<qint64> m_firstUserIds;
};

TEST_P(StorageCacheEquivalenceTest, EveryAnswerEqualsTheStorageAfterEveryWrite)
{
    const int steps = 400;
    StorageCacheRandomWrites writes(GetParam());
    writes.setStorages(m_cache.get(), m_wrapped);
    LogCapture log;
    writes.fill(6, 4, 40, 12);
    m_firstUserIds = wholeDatabaseScope(*m_wrapped, {}).userIds.mid(0, 6);
    ASSERT_TRUE(finishPass());
    QStringList done;
    int restarts = 0;
    for (int step = 0; step < steps; ++step) {
        const QString what = writes.step();
        done.append(what);
        if (writes.wantsRestart()) {
            // Reopening destroys both storages, so the pointers held by the writer dangle until
            // setStorages replaces them on the next line.
            reopenCache();
            writes.setStorages(m_cache.get(), m_wrapped);
            ++restarts;
        } else if (writes.wantsClear()) {
            m_cache->clearCaches();
        }
        // True at steps 24, 49 and so on up to 399, which makes sixteen passes in a run.
        if (step % 25 == 24) {
            ASSERT_TRUE(finishPass());
        }

        // Only text the column cannot hold is reported, as a critical line.
        const QStringList critical = log.messages(QtCriticalMsg);
        // Clearing before the comparison means that a critical line logged by the comparison
        // counts against the next step.
        log.clear();
        if (!writes.wroteUnstorableText()) {
            ASSERT_TRUE(critical.isEmpty()) << "step " << step << ": " << what.toStdString() << "\n"
                                            << critical.join('\n').toStdString();
        }

        // The scope is built after the write and after any restart, so it already includes rows
        // the step added.
        const QStringList differences = cacheDifferences(*m_cache, *m_wrapped, scopeFor(writes));
        ASSERT_TRUE(differences.isEmpty())
            << "seed " << GetParam() << ", step " << step << ": " << what.toStdString()
            << "\nrecent writes:\n"
            << done.mid(std::max<qsizetype>(0, done.size() - 8)).join('\n').toStdString()
            << "\ndifferences:\n"
            << differences.mid(0, 20).join('\n').toStdString();
    }
    // The sequence reached the paths it is meant to reach.
    EXPECT_GT(restarts, 0);
    const QString all = done.join('\n');
    // These are pieces of the texts that step() returns, so rewording a label there fails this
    // check.
    for (const char *kind :
         {"move to another room", "move to another parent", "out of the issues", "reads room",
          "joins room", "leaves room", "everyone leaves room", "leaves every room",
          "delete the attachments of message", "update Attachment", "delete message", "restart"}) {
        EXPECT_TRUE(all.contains(QLatin1String(kind))) << kind;
    }
}

// The net itself: memory that missed a write must show.
TEST_F(StorageCacheFixture, AWriteThatBypassesTheCacheShowsAsDifferences)
{
    StorageCacheRandomWrites writes(7);
    writes.setStorages(m_cache.get(), m_wrapped);
    writes.fill(3, 2, 10, 3);
    const EquivalenceScope scope = wholeDatabaseScope(*m_wrapped, issueFilterTable({1, 2}, {1}));
    // Besides giving the baseline, this round makes the cache hold the answers that the writes
    // below turn stale.
    ASSERT_EQ(cacheDifferences(*m_cache, *m_wrapped, scope), QStringList());

    const qint64 roomId = scope.roomIds.constFirst();
    // In a room without members the fallback row supplies the first user, and the insert below
    // then makes that user a member.
    const qint64 userId = m_wrapped->userToRoomRelationDao()
                              ->selectUserToRoomRelationsByRoomId(roomId)
                              .value(0, membershipRow(scope.userIds.constFirst(), roomId))
                              .userId();
    m_wrapped->userToRoomRelationDao()->deleteUserToRoomRelationByUserIdAndRoomId(userId, roomId);
    m_wrapped->userToRoomRelationDao()->insertUserToRoomRelation(membershipRow(userId, roomId));
    m_wrapped->textMessageDao()->insertTextMessage(
        messageRow(m_wrapped->textMessageDao()->nextTextMessageId(), userId, roomId, 0,
                   TextMessageType::Issue));
    const QString differences = cacheDifferences(*m_cache, *m_wrapped, scope).join('\n');
    for (const char *question :
         {"textMessageIdToLastModifiedMap(", "textMessageSummaryChecksum(",
          "discussionChartByRoomId(", "issueChart(", "unreadTextMessagesSummaryByUserId("}) {
        EXPECT_TRUE(differences.contains(QLatin1String(question))) << question;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, StorageCacheEquivalenceTest, ::testing::Values(1u, 2u, 3u, 4u));

} // namespace
