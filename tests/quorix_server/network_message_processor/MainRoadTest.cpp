// The messenger's main road end to end: real clients over TLS make a room,
// talk in it, share a file and synchronise their copies, every step through
// the processor, its rules, the handlers, the engine and the event fan-out.

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>

#include "AddUserToPublicRoomRequest.h"
#include "AppendAttachmentChunkRequest.h"
#include "AppendAttachmentChunkResponse.h"
#include "AttachmentChunkRequest.h"
#include "AttachmentChunkResponse.h"
#include "AttachmentCreatedEvent.h"
#include "AttachmentUpdatedEvent.h"
#include "AwaitedAnswer.h"
#include "ClearChatHistoryRequest.h"
#include "CreateAttachmentRequest.h"
#include "CreateAttachmentResponse.h"
#include "CreatePublicRoomRequest.h"
#include "CreatePublicRoomResponse.h"
#include "CreateTextMessageRequest.h"
#include "CreateTextMessageResponse.h"
#include "DataSyncRequiredEvent.h"
#include "DateTimeDuration.h"
#include "HandshakeRequest.h"
#include "HandshakeResponse.h"
#include "LatestTextMessagesInRoomRequest.h"
#include "LatestTextMessagesInRoomResponse.h"
#include "RequestWorld.h"
#include "SetAttachmentFileChecksumRequest.h"
#include "SetTextMessageTypeRequest.h"
#include "SetTextMessageUserReactionRequest.h"
#include "SetTextMessagesReadTimestampsRequest.h"
#include "TextMessageCreatedEvent.h"
#include "TextMessageEngine.h"
#include "TextMessagePagesRequest.h"
#include "TextMessagePagesResponse.h"
#include "TextMessageProperties.h"
#include "TextMessageUpdatedEvent.h"
#include "TextMessagesRequest.h"
#include "TextMessagesResponse.h"
#include "UpdateTextMessageRequest.h"
#include "UpdateTextMessageResponse.h"
#include "UsersToRoomsChartRequest.h"
#include "UsersToRoomsChartResponse.h"
#include "WaitUntil.h"
#include "prime/TimeRange.h"

using namespace client_server_protocol;
using namespace request_world;

namespace {

constexpr qint64 kMeetingMillis = 1800000;

// Every answer of the road is expected to carry no error.
#define EXPECT_NO_ERROR(response) \
    EXPECT_EQ((response)->error().errorCode(), ResponseErrorCode::NoError) \
        << (response)->toString().toStdString()

QList<qint64> sorted(QList<qint64> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

QList<qint64> readersOf(const TextMessage &textMessage)
{
    return sorted(textMessage.properties().textMessageReadTimestamps().userIds());
}

// Bytes that no chunk boundary or zero run could hide.
QByteArray fileBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(25);
    for (char &byte : bytes) {
        byte = char(generator.generate());
    }
    return bytes;
}

// Only a client that completed the handshake gets what the server sends
// to a room's or a user's connections.
Client *handshaken(Client *client)
{
    const auto response
        = client->request<HandshakeResponse>(HandshakeRequest(700000, 21, HostPort()));
    EXPECT_NE(response, nullptr);
    client->drain();
    return client;
}

class Road
{
public:
    Road()
        : m_alice(handshaken(m_world.loggedIn("alice")))
        , m_bob(handshaken(m_world.loggedIn("bob")))
        , m_carol(handshaken(m_world.loggedIn("carol")))
    { }

    World &world() { return m_world; }
    Client *alice() const { return m_alice; }
    Client *bob() const { return m_bob; }
    Client *carol() const { return m_carol; }
    qint32 nextRequestId() { return ++m_requestId; }

    qint64 createPublicRoom(const QString &name)
    {
        const auto response = awaitAnswer<CreatePublicRoomResponse>(
            m_alice, CreatePublicRoomRequest(nextRequestId(), name));
        if (!response) {
            return -1;
        }
        EXPECT_NO_ERROR(response);
        return response->createdRoomId();
    }

    qint64 write(qint64 roomId, const QString &text)
    {
        const auto response = awaitAnswer<CreateTextMessageResponse>(
            m_alice,
            CreateTextMessageRequest(nextRequestId(), roomId, 0, TextMessageType::Regular,
                                     TextMarkupType::TextPlain, text, QByteArray()));
        if (!response) {
            return -1;
        }
        EXPECT_NO_ERROR(response);
        return response->createdTextMessageId();
    }

    // What a client learns of a message change: the first update event of
    // that message from mark on that passes the test.
    std::shared_ptr<TextMessageUpdatedEvent>
    updateSeenBy(Client *client, size_t mark, qint64 textMessageId,
                 const std::function<bool(const TextMessage &)> &test)
    {
        return client->waitFor<TextMessageUpdatedEvent>(
            mark, [&](const TextMessageUpdatedEvent &event) {
                return event.textMessage().textMessageId() == textMessageId
                    && test(event.textMessage());
            });
    }

private:
    World m_world;
    Client *m_alice;
    Client *m_bob;
    Client *m_carol;
    qint32 m_requestId = 0;
};

} // namespace

TEST(MainRoadTest, twoClientsShareARoomItsMessagesAndAFile)
{
    Road road;
    Client *alice = road.alice();
    Client *bob = road.bob();
    const size_t carolFrom = road.carol()->mark();

    // Alice makes a public room and adds bob, who is told to synchronise.
    const qint64 roomId = road.createPublicRoom(QStringLiteral("  Road works  "));
    ASSERT_GT(roomId, 0);
    size_t bobFrom = bob->mark();
    const auto added = awaitAnswer<AddUserToPublicRoomResponse>(
        alice, AddUserToPublicRoomRequest(road.nextRequestId(), seed::kBob, roomId));
    ASSERT_NE(added, nullptr);
    EXPECT_NO_ERROR(added);
    ASSERT_NE(bob->waitFor<DataSyncRequiredEvent>(bobFrom), nullptr);
    const auto bobsChart = awaitAnswer<UsersToRoomsChartResponse>(
        bob, UsersToRoomsChartRequest(road.nextRequestId(), QByteArray()));
    ASSERT_NE(bobsChart, nullptr);
    EXPECT_TRUE(bobsChart->chart().roomIdToLastModifiedPairs().contains(roomId));
    EXPECT_TRUE(bobsChart->chart().userToRoomRelations().contains({seed::kBob, roomId}));

    // Alice writes; bob gets the message.
    bobFrom = bob->mark();
    const qint64 first = road.write(roomId, QStringLiteral("First draft"));
    ASSERT_GT(first, 0);
    const auto created = bob->waitFor<TextMessageCreatedEvent>(
        bobFrom, [first](const TextMessageCreatedEvent &event) {
            return event.textMessage().textMessageId() == first;
        });
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->textMessage().text(), QStringLiteral("First draft"));
    EXPECT_EQ(created->textMessage().userId(), seed::kAlice);
    EXPECT_EQ(readersOf(created->textMessage()), QList<qint64>({seed::kAlice}));

    // Bob reads it, so two readers stand on it.
    size_t aliceFrom = alice->mark();
    const auto read = awaitAnswer<SetTextMessagesReadTimestampsResponse>(
        bob, SetTextMessagesReadTimestampsRequest(road.nextRequestId(), {first}, {}));
    ASSERT_NE(read, nullptr);
    EXPECT_NO_ERROR(read);
    ASSERT_NE(road.updateSeenBy(
                  alice, aliceFrom, first,
                  [](const TextMessage &textMessage) {
                      return readersOf(textMessage) == QList<qint64>({seed::kAlice, seed::kBob});
                  }),
              nullptr);

    // Alice's edit leaves her the only reader.
    bobFrom = bob->mark();
    const auto edited = awaitAnswer<UpdateTextMessageResponse>(
        alice,
        UpdateTextMessageRequest(road.nextRequestId(), first, TextMessageType::Regular,
                                 TextMarkupType::TextPlain, QStringLiteral("Final text"),
                                 QByteArray()));
    ASSERT_NE(edited, nullptr);
    EXPECT_NO_ERROR(edited);
    const auto afterEdit = road.updateSeenBy(bob, bobFrom, first, [](const TextMessage &m) {
        return m.text() == QStringLiteral("Final text");
    });
    ASSERT_NE(afterEdit, nullptr);
    EXPECT_EQ(readersOf(afterEdit->textMessage()), QList<qint64>({seed::kAlice}));
    EXPECT_GT(afterEdit->textMessage().properties().lastEditedUtcMillis(), 0);

    // Bob reads it again and reacts: a reaction keeps the readers.
    aliceFrom = alice->mark();
    ASSERT_NE(awaitAnswer<SetTextMessagesReadTimestampsResponse>(
                  bob, SetTextMessagesReadTimestampsRequest(road.nextRequestId(), {first}, {})),
              nullptr);
    ASSERT_NE(road.updateSeenBy(alice, aliceFrom, first,
                                [](const TextMessage &m) { return readersOf(m).size() == 2; }),
              nullptr);
    aliceFrom = alice->mark();
    const auto reacted = awaitAnswer<SetTextMessageUserReactionResponse>(
        bob,
        SetTextMessageUserReactionRequest(road.nextRequestId(), first,
                                          QStringLiteral("\U0001F44D")));
    ASSERT_NE(reacted, nullptr);
    EXPECT_NO_ERROR(reacted);
    const auto afterReaction = road.updateSeenBy(alice, aliceFrom, first, [](const TextMessage &m) {
        return !m.properties().textMessageUserReactions().isEmpty();
    });
    ASSERT_NE(afterReaction, nullptr);
    EXPECT_EQ(readersOf(afterReaction->textMessage()), QList<qint64>({seed::kAlice, seed::kBob}));

    // Alice makes it an issue (she alone is assigned), then a meeting that
    // starts now and lasts half an hour.
    bobFrom = bob->mark();
    const auto issue = awaitAnswer<SetTextMessageTypeResponse>(
        alice, SetTextMessageTypeRequest(road.nextRequestId(), first, TextMessageType::Issue));
    ASSERT_NE(issue, nullptr);
    EXPECT_NO_ERROR(issue);
    const auto asIssue = road.updateSeenBy(bob, bobFrom, first, [](const TextMessage &m) {
        return m.textMessageType() == TextMessageType::Issue;
    });
    ASSERT_NE(asIssue, nullptr);
    EXPECT_EQ(asIssue->textMessage().properties().issueAssignees(), QList<qint64>({seed::kAlice}));

    bobFrom = bob->mark();
    const qint64 beforeMeeting = QDateTime::currentMSecsSinceEpoch();
    const auto meeting = awaitAnswer<SetTextMessageTypeResponse>(
        alice, SetTextMessageTypeRequest(road.nextRequestId(), first, TextMessageType::Meeting));
    const qint64 afterMeeting = QDateTime::currentMSecsSinceEpoch();
    ASSERT_NE(meeting, nullptr);
    EXPECT_NO_ERROR(meeting);
    const auto asMeeting = road.updateSeenBy(bob, bobFrom, first, [](const TextMessage &m) {
        return m.textMessageType() == TextMessageType::Meeting;
    });
    ASSERT_NE(asMeeting, nullptr);
    const DateTimeDuration when = asMeeting->textMessage().properties().dateTimeDuration();
    EXPECT_FALSE(when.isNull());
    EXPECT_GE(when.dateTimeUtcMillis(), beforeMeeting);
    EXPECT_LE(when.dateTimeUtcMillis(), afterMeeting);
    EXPECT_EQ(when.durationMillis(), kMeetingMillis);

    // Alice clears the history: the answer comes first, the messages go
    // 100 ms after it.
    TextMessageEngine *textMessages = road.world().engine()->textMessageEngine();
    QElapsedTimer sinceClear;
    sinceClear.start();
    const auto cleared = awaitAnswer<ClearChatHistoryResponse>(
        alice,
        ClearChatHistoryRequest(road.nextRequestId(), roomId,
                                TimeRange(0, QDateTime::currentMSecsSinceEpoch() + 1)));
    ASSERT_NE(cleared, nullptr);
    EXPECT_NO_ERROR(cleared);
    if (sinceClear.elapsed() < 90) {
        EXPECT_FALSE(textMessages->findTextMessageByTextMessageId(first).isNull());
    }
    ASSERT_TRUE(
        waitUntil([&] { return textMessages->findTextMessageByTextMessageId(first).isNull(); }));
    EXPECT_GE(sinceClear.elapsed(), 100);

    // Alice writes six more, the fifth with a file she uploads in chunks.
    QList<qint64> written;
    for (int i = 1; i <= 6; ++i) {
        written.append(road.write(roomId, QStringLiteral("Point %1").arg(i)));
        ASSERT_GT(written.last(), 0);
    }
    const qint64 carrier = written[4];
    const QByteArray file = fileBytes(300000);
    const QByteArray checksum = QCryptographicHash::hash(file, QCryptographicHash::Sha1);
    bobFrom = bob->mark();
    const auto attached = awaitAnswer<CreateAttachmentResponse>(
        alice,
        CreateAttachmentRequest(road.nextRequestId(), carrier, roomId,
                                QStringLiteral("minutes.bin"), file.size()));
    ASSERT_NE(attached, nullptr);
    ASSERT_FALSE(attached->attachment().isNull());
    const qint64 attachmentId = attached->attachment().attachmentId();
    ASSERT_NE(bob->waitFor<AttachmentCreatedEvent>(
                  bobFrom,
                  [attachmentId](const AttachmentCreatedEvent &event) {
                      return event.attachment().attachmentId() == attachmentId;
                  }),
              nullptr);
    const auto checksumSet = awaitAnswer<SetAttachmentFileChecksumResponse>(
        alice, SetAttachmentFileChecksumRequest(road.nextRequestId(), attachmentId, checksum));
    ASSERT_NE(checksumSet, nullptr);
    EXPECT_NO_ERROR(checksumSet);
    constexpr int kChunk = 65536;
    for (int offset = 0; offset < file.size(); offset += kChunk) {
        SCOPED_TRACE(offset);
        const auto appended = awaitAnswer<AppendAttachmentChunkResponse>(
            alice,
            AppendAttachmentChunkRequest(road.nextRequestId(), attachmentId, offset,
                                         file.mid(offset, kChunk)));
        ASSERT_NE(appended, nullptr);
        EXPECT_EQ(appended->appendAttachmentChunkError(), AppendAttachmentChunkError::Ok);
    }
    // The server checks the whole file against alice's checksum before bob
    // may fetch it.
    ASSERT_NE(bob->waitFor<AttachmentUpdatedEvent>(
                  bobFrom,
                  [attachmentId](const AttachmentUpdatedEvent &event) {
                      return event.attachment().attachmentId() == attachmentId
                          && event.attachment().attachmentState()
                          == AttachmentState::ReadyForDownloadFromServerToClient;
                  }),
              nullptr);
    QByteArray downloaded;
    for (;;) {
        const auto chunk = awaitAnswer<AttachmentChunkResponse>(
            bob,
            AttachmentChunkRequest(road.nextRequestId(), attachmentId, downloaded.size(), 100000));
        ASSERT_NE(chunk, nullptr);
        EXPECT_NO_ERROR(chunk);
        EXPECT_EQ(chunk->offset(), downloaded.size());
        downloaded.append(chunk->data());
        if (chunk->data().size() < 100000) {
            break;
        }
    }
    EXPECT_EQ(downloaded.size(), file.size());
    EXPECT_TRUE(downloaded == file);

    // A room of alice's own, whose message bob must never see.
    const qint64 foreignRoomId = road.createPublicRoom(QStringLiteral("Alice alone"));
    ASSERT_GT(foreignRoomId, 0);
    const qint64 foreign = road.write(foreignRoomId, QStringLiteral("Not for bob"));
    ASSERT_GT(foreign, 0);

    // Bob synchronises. His chart: the full one, then nothing for a copy
    // that matches it.
    const auto chart = awaitAnswer<UsersToRoomsChartResponse>(
        bob, UsersToRoomsChartRequest(road.nextRequestId(), QByteArray()));
    ASSERT_NE(chart, nullptr);
    ASSERT_FALSE(chart->chart().isNull());
    EXPECT_FALSE(chart->chart().roomIdToLastModifiedPairs().contains(foreignRoomId));
    const auto current = awaitAnswer<UsersToRoomsChartResponse>(
        bob, UsersToRoomsChartRequest(road.nextRequestId(), chart->chart().checksum()));
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->chart().isNull());

    // The room's pages: one message each for 0 and 1, threes for 3.
    struct PagesCase
    {
        qint32 perPage;
        std::vector<std::pair<qint64, qint64>> pages;
    };
    std::vector<std::pair<qint64, qint64>> single;
    for (qint64 id : written) {
        single.emplace_back(id, id);
    }
    const PagesCase pagesCases[] = {
        {0, single},
        {1, single},
        {3, {{written[0], written[2]}, {written[3], written[5]}}},
    };
    for (const PagesCase &c : pagesCases) {
        SCOPED_TRACE(c.perPage);
        const auto pages = awaitAnswer<TextMessagePagesResponse>(
            bob, TextMessagePagesRequest(road.nextRequestId(), roomId, c.perPage));
        ASSERT_NE(pages, nullptr);
        std::vector<std::pair<qint64, qint64>> got;
        for (const EntityPage &page : pages->textMessagePages()) {
            got.emplace_back(page.firstEntityId(), page.lastEntityId());
        }
        EXPECT_EQ(got, c.pages);
    }

    // The newest messages with the file beside its message.
    struct LatestCase
    {
        qint32 limit;
        QList<qint64> textMessageIds;
        QList<qint64> attachmentIds;
    };
    const LatestCase latestCases[] = {
        {0, {}, {}},
        {5, written.mid(1), {attachmentId}},
        {-1, written, {attachmentId}},
    };
    for (const LatestCase &c : latestCases) {
        SCOPED_TRACE(c.limit);
        const auto latest = awaitAnswer<LatestTextMessagesInRoomResponse>(
            bob, LatestTextMessagesInRoomRequest(road.nextRequestId(), roomId, 0, c.limit));
        ASSERT_NE(latest, nullptr);
        QList<qint64> textMessageIds;
        for (const TextMessage &textMessage : latest->textMessages()) {
            textMessageIds.append(textMessage.textMessageId());
        }
        QList<qint64> attachmentIds;
        for (const Attachment &attachment : latest->attachments()) {
            attachmentIds.append(attachment.attachmentId());
            EXPECT_EQ(attachment.attachmentState(),
                      AttachmentState::ReadyForDownloadFromServerToClient);
        }
        EXPECT_EQ(sorted(textMessageIds), c.textMessageIds);
        EXPECT_EQ(attachmentIds, c.attachmentIds);
    }

    // Messages by id: the cleared one and alice's private one stay away.
    const auto byId = awaitAnswer<TextMessagesResponse>(
        bob, TextMessagesRequest(road.nextRequestId(), {written[0], foreign, first, written[5]}));
    ASSERT_NE(byId, nullptr);
    QList<qint64> byIdIds;
    for (const TextMessage &textMessage : byId->textMessages()) {
        byIdIds.append(textMessage.textMessageId());
    }
    EXPECT_EQ(sorted(byIdIds), QList<qint64>({written[0], written[5]}));

    // Carol, in neither room, heard nothing of it.
    for (const auto &message : road.carol()->receivedSince(carolFrom)) {
        if (const auto *event = dynamic_cast<const TextMessageCreatedEvent *>(message.get())) {
            EXPECT_NE(event->textMessage().roomId(), roomId);
            EXPECT_NE(event->textMessage().roomId(), foreignRoomId);
        }
        EXPECT_EQ(dynamic_cast<const AttachmentCreatedEvent *>(message.get()), nullptr);
    }
}
