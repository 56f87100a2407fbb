// The attachment requests end to end: clients logged in over TLS drive the
// records through the real processor, permission rules and handlers, and the
// bytes through the file store in the world's attachments directory.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QSet>

#include <algorithm>
#include <limits>

#include "AppendAttachmentChunkRequest.h"
#include "AppendAttachmentChunkResponse.h"
#include "Attachment.h"
#include "AttachmentChunkRequest.h"
#include "AttachmentChunkResponse.h"
#include "AttachmentEngine.h"
#include "AttachmentFileInfoRequest.h"
#include "AttachmentFileInfoResponse.h"
#include "AttachmentFileStorage.h"
#include "AttachmentIdToLastModifiedRequest.h"
#include "AttachmentIdToLastModifiedResponse.h"
#include "AttachmentPagesRequest.h"
#include "AttachmentPagesResponse.h"
#include "AttachmentSummaryChecksumsRequest.h"
#include "AttachmentSummaryChecksumsResponse.h"
#include "AttachmentThumbnailRequest.h"
#include "AttachmentThumbnailResponse.h"
#include "AttachmentsRequest.h"
#include "AttachmentsResponse.h"
#include "CreateAttachmentRequest.h"
#include "CreateAttachmentResponse.h"
#include "DeleteAttachmentRequest.h"
#include "LogCapture.h"
#include "RenameAttachmentRequest.h"
#include "RequestWorld.h"
#include "SetAttachmentFileChecksumRequest.h"
#include "SetAttachmentThumbnailRequest.h"
#include "SetUserIntercomSummaryRequest.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "UpdateAttachmentStateRequest.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "impl/AttachmentIdToLastModifiedRequestHandler.h"
#include "impl/CreateAttachmentRequestHandler.h"
#include "impl/DeleteAttachmentRequestHandler.h"

using namespace client_server_protocol;
using namespace request_world;
using network_message_processor_impl::AttachmentIdToLastModifiedRequestHandler;

namespace {

using seed::kAlice;
using seed::kBob;
using seed::kDraft;
using seed::kGeneral;
using seed::kGeneralByAlice;
using seed::kGeneralByBob;
using seed::kPair;
using seed::kPairFile;
using seed::kReport;

// The counter lives as long as the test program, so ids go on rising from one test to the next.
// setState depends on distinct ids to recognise its own answer.
qint32 nextRequestId()
{
    static qint32 requestId = 1;
    return requestId++;
}

// Gives the 20 raw bytes of the digest, not its hexadecimal text. The checksum requests carry it
// in this form.
QByteArray sha1(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// Bytes that differ from chunk to chunk, so that a chunk written twice or
// out of place shows.
QByteArray patternBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
        // The product alone would repeat every 256 bytes, and i / 251 breaks that up. Byte 0 is 0,
        // while byte 256 gives 33536 + 1, which is 1 after masking. A chunk shifted by 256 bytes
        // therefore does not match.
        bytes[i] = char((i * 131 + i / 251) & 0xff);
    }
    return bytes;
}

// Puts a file where the store expects it without going through an upload. Missing directories are
// created, and a short write counts as failure. The file is closed on return, so the store can
// read all of it afterwards.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A missing or unreadable file gives the same empty result as an empty one. Tests that must tell
// these apart use QFileInfo::exists.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Asks the engine directly and not through a request, so tests can compare what a client was told
// with what is really recorded. An unknown id gives a null Attachment.
Attachment stored(World &world, qint64 attachmentId)
{
    return world.engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
}

TextMessage storedMessage(World &world, qint64 textMessageId)
{
    return world.engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
}

// The path depends on the id alone. It can be asked for before the file exists and stays the same
// when the record is renamed or moved to another message.
QString filePath(World &world, qint64 attachmentId)
{
    return AttachmentFileStorage::instance(world.server())->attachmentFilePath(attachmentId);
}

// An empty text means success. A missing response gets a text of its own, so that a comparison
// with QString() fails instead of taking silence for success.
QString errorText(const std::shared_ptr<Response> &response)
{
    return response ? response->error().errorText() : QStringLiteral("<no response>");
}

// A new attachment on the message, created through the request; 0 when
// none came back.
qint64 createAttachment(Client *client, qint64 textMessageId, qint64 roomId, qint64 fileSize,
                        const QString &fileName = QStringLiteral("file.bin"))
{
    // The file size is only announced here and no bytes are sent. The store later holds the chunks
    // against this number.
    const auto response = client->request<CreateAttachmentResponse>(
        CreateAttachmentRequest(nextRequestId(), textMessageId, roomId, fileName, fileSize));
    return response && !response->attachment().isNull() ? response->attachment().attachmentId() : 0;
}

// Two errors are involved. The general response error must be NoError even for a refused chunk,
// and the reason for the refusal comes in the separate chunk error that is returned.
AppendAttachmentChunkError append(Client *client, qint64 attachmentId, qint64 offset,
                                  const QByteArray &chunk)
{
    const auto response = client->request<AppendAttachmentChunkResponse>(
        AppendAttachmentChunkRequest(nextRequestId(), attachmentId, offset, chunk));
    EXPECT_TRUE(response);
    if (!response) {
        // The missing response has been reported above. This value makes the caller's comparison
        // with Ok or a specific refusal fail as well, without touching the null pointer.
        return AppendAttachmentChunkError::UnknownError;
    }
    EXPECT_EQ(response->attachmentId(), attachmentId);
    EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::NoError);
    return response->appendAttachmentChunkError();
}

// Clients never read this response class, so its answer is caught where
// the server hands it to the client's connection.
std::shared_ptr<Response> setState(World &world, Client *client, qint64 attachmentId,
                                   AttachmentState state)
{
    const UpdateAttachmentStateRequest request(nextRequestId(), attachmentId, state);
    std::shared_ptr<Response> answer;
    QList<QMetaObject::Connection> watches;
    // Looks at every connection found for the session, so the answer is caught whichever of them
    // the server picks. The watches must be in place before the request is sent.
    for (TcpConnection *connection :
         world.server()->tcpConnectionPool()->connectionsByUserSessionId(client->userSessionId())) {
        watches.append(QObject::connect(
            connection, &TcpConnection::sendToClientWithDeletionRequested, connection,
            [&](QSharedPointer<NetworkMessage> message) {
                // Other messages pass through the same signal. Only the response class together
                // with the request id identifies the answer to this call.
                const auto *response
                    = dynamic_cast<const UpdateAttachmentStateResponse *>(message.data());
                if (response && response->requestId() == request.requestId()) {
                    EXPECT_FALSE(answer) << "a second answer";
                    // Keeps a copy, so that the result does not depend on how long the message
                    // that is being sent lives.
                    answer = std::make_shared<UpdateAttachmentStateResponse>(*response);
                }
            }));
    }
    client->exchange(request);
    // The lambdas refer to local variables of this function. A watch left connected would write to
    // them after they are gone, at the next message on that connection.
    for (const QMetaObject::Connection &watch : watches) {
        QObject::disconnect(watch);
    }
    EXPECT_TRUE(answer) << "no answer to " << request.toString().toStdString();
    return answer;
}

// Returns null when no answer of this class came, which errorText turns into a text that no test
// expects.
std::shared_ptr<Response> setChecksum(Client *client, qint64 attachmentId,
                                      const QByteArray &checksum)
{
    return client->request<SetAttachmentFileChecksumResponse>(
        SetAttachmentFileChecksumRequest(nextRequestId(), attachmentId, checksum));
}

// Passes offset and length on unchanged, even negative ones, since the download test wants the
// server to judge them.
std::shared_ptr<AttachmentChunkResponse> readChunk(Client *client, qint64 attachmentId,
                                                   qint64 offset, qint32 length)
{
    return client->request<AttachmentChunkResponse>(
        AttachmentChunkRequest(nextRequestId(), attachmentId, offset, length));
}

std::shared_ptr<AttachmentFileInfoResponse> fileInfo(Client *client, qint64 attachmentId)
{
    return client->request<AttachmentFileInfoResponse>(
        AttachmentFileInfoRequest(nextRequestId(), attachmentId));
}

} // namespace

// Creates attachments through the request and checks three things: the right message is found, the
// message counts as modified by the creator, and refused requests leave the number of attachments
// as it was. The last part calls the handler without the permission rule in front, to see its own
// answer.
TEST(AttachmentRequestHandlersTest, CreateFindsTheMessageAndMarksItModifiedByTheCreator)
{
    struct Case
    {
        const char *name;
        qint64 textMessageId;
        qint64 roomId;
    };
    const Case cases[] = {
        // The room's latest message is bob's 101: -1 means the user's own.
        {"own latest message", -1, kGeneral},
        {"message by id, room ignored", kGeneralByAlice, kPair},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that attachments and read marks left by the first cannot
        // help the second.
        World world;
        Client *alice = world.loggedIn("alice");
        const auto response = alice->request<CreateAttachmentResponse>(CreateAttachmentRequest(
            nextRequestId(), c.textMessageId, c.roomId, QStringLiteral("notes.txt"), 42));
        ASSERT_TRUE(response);
        EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::NoError);
        const Attachment &created = response->attachment();
        ASSERT_FALSE(created.isNull());
        EXPECT_EQ(created.textMessageId(), kGeneralByAlice);
        // The second case names the pair room but a message of the general room. The record must
        // take its room from the message and not from the request.
        EXPECT_EQ(created.roomId(), kGeneral);
        EXPECT_EQ(created.attachmentState(), AttachmentState::Initial);
        EXPECT_EQ(created.fileName(), QStringLiteral("notes.txt"));
        EXPECT_EQ(created.fileSize(), 42);
        EXPECT_TRUE(created.fileChecksum().isEmpty());
        // The record sent to the client must equal the stored one in every compared field, not
        // just in those checked above.
        EXPECT_EQ(stored(world, created.attachmentId()), created);
        // Others had read message 100; now only its modifier has.
        world.engine()->textMessageEngine()->markTextMessagesAsRead({kGeneralByAlice}, kBob);
        // The second attachment is made only for its effect on the message. Bob has just been
        // marked as a reader, and creating it has to leave alice alone in the list.
        alice->request<CreateAttachmentResponse>(CreateAttachmentRequest(
            nextRequestId(), c.textMessageId, c.roomId, QStringLiteral("more.txt"), 1));
        EXPECT_EQ(storedMessage(world, kGeneralByAlice)
                      .properties()
                      .textMessageReadTimestamps()
                      .userIds(),
                  QList<qint64>({kAlice}));
    }

    // A user who never wrote in the room has no latest message there: the
    // rule refuses before the handler would answer with a null attachment.
    World world;
    Client *bob = world.loggedIn("bob");
    const qint64 countBefore = world.engine()->attachmentEngine()->attachmentCount();
    // A file name longer than attachment lists can carry is no attachment.
    {
        LogCapture log;
        // The name has 1025 characters, one more than the 1024 that the rename test shows to be
        // accepted. The response arrives in its normal class but with a null attachment, and the
        // reason appears in the log.
        const auto tooLong = bob->request<CreateAttachmentResponse>(CreateAttachmentRequest(
            nextRequestId(), kGeneralByBob, kGeneral, QString(1025, QLatin1Char('f')), 1));
        ASSERT_TRUE(tooLong);
        EXPECT_TRUE(tooLong->attachment().isNull());
        EXPECT_EQ(world.engine()->attachmentEngine()->attachmentCount(), countBefore);
        EXPECT_TRUE(log.contains(QStringLiteral("Attachment file name too long: 1025")));
    }
    // Uses exchange and not request, because the refusal comes as a ServerErrorEvent and not as a
    // CreateAttachmentResponse.
    const Messages answers = bob->exchange(
        CreateAttachmentRequest(nextRequestId(), -1, kPair, QStringLiteral("x"), 1));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<ServerErrorEvent>(answers.front()));
    EXPECT_EQ(world.engine()->attachmentEngine()->attachmentCount(), countBefore);
    // The handler itself, asked by another road, answers so without error.
    auto handler = std::make_unique<network_message_processor_impl::CreateAttachmentRequestHandler>(
        CreateAttachmentRequest(78, -1, kPair, QStringLiteral("x"), 1));
    handler->init(kBob, QByteArray(), world.server(), nullptr);
    // The caller owns what handle() returns, hence the unique_ptr around it.
    std::unique_ptr<Response> direct(handler->handle());
    const auto *answer = dynamic_cast<CreateAttachmentResponse *>(direct.get());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->requestId(), 78);
    EXPECT_TRUE(answer->attachment().isNull());
    EXPECT_EQ(world.engine()->attachmentEngine()->attachmentCount(), countBefore);
}

// Follows one upload from the new record to its final state: no chunks before the checksum, then
// chunks that must join exactly, then the server's own verification. Both cases send the same
// bytes, and only the announced checksum decides how the upload ends.
TEST(AttachmentRequestHandlersTest, UploadEndsVerifiedOnlyWhenTheFileMatchesItsChecksum)
{
    const QByteArray file = patternBytes(10000);
    struct Case
    {
        const char *name;
        QByteArray checksum;
        AttachmentState finalState;
    };
    const Case cases[] = {
        {"match", sha1(file), AttachmentState::ReadyForDownloadFromServerToClient},
        {"mismatch", sha1("other bytes"),
         AttachmentState::ChecksumVerificationOnServerSideMismatch},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Client *alice = world.loggedIn("alice");
        const qint64 id = createAttachment(alice, kGeneralByAlice, kGeneral, file.size());
        ASSERT_NE(id, 0);

        // Before the checksum no chunk is taken, in any client state.
        EXPECT_EQ(append(alice, id, 0, file.left(10)),
                  AppendAttachmentChunkError::WrongAttachmentStateError);
        EXPECT_EQ(errorText(setState(world, alice, id,
                                     AttachmentState::ChecksumCalculationOnClientSideInProgress)),
                  QString());
        // Saying that the checksum is being calculated is accepted as a state but does not open
        // the upload.
        EXPECT_EQ(append(alice, id, 0, file.left(10)),
                  AppendAttachmentChunkError::WrongAttachmentStateError);

        // Setting the checksum moves the record into the upload state by itself, as the next check
        // shows. The client need not ask for that state separately.
        EXPECT_EQ(errorText(setChecksum(alice, id, c.checksum)), QString());
        EXPECT_EQ(stored(world, id).attachmentState(),
                  AttachmentState::UploadFromClientToServerInProgress);
        // A checksum is set once.
        EXPECT_EQ(errorText(setChecksum(alice, id, sha1("again"))),
                  QStringLiteral("Attachment already has checksum"));
        // The refused second checksum must not replace the first, or verification would run
        // against the wrong value.
        EXPECT_EQ(stored(world, id).fileChecksum(), c.checksum);

        // Nothing written yet: no file, size 0.
        auto info = fileInfo(alice, id);
        ASSERT_TRUE(info);
        EXPECT_FALSE(info->isFileExistOnServer());
        EXPECT_EQ(info->uploadedPartSize(), 0);

        // Stops at 4000 of 10000 bytes, as an interrupted upload would, so that the offsets around
        // this point can be tried next.
        EXPECT_EQ(append(alice, id, 0, file.left(4000)), AppendAttachmentChunkError::Ok);
        info = fileInfo(alice, id);
        ASSERT_TRUE(info);
        EXPECT_TRUE(info->isFileExistOnServer());
        EXPECT_EQ(info->uploadedPartSize(), 4000);

        // A resumed upload must start where the file ends, and no chunk may
        // pass the announced size.
        EXPECT_EQ(append(alice, id, 3999, file.mid(3999, 100)),
                  AppendAttachmentChunkError::WrongChunkOffsetError);
        EXPECT_EQ(append(alice, id, 4001, file.mid(4001, 100)),
                  AppendAttachmentChunkError::WrongChunkOffsetError);
        // Offset 4000 plus 6001 bytes would end at 10001, one byte past the announced size. The
        // chunk is refused as a whole and not shortened, so the size stays 4000.
        EXPECT_EQ(append(alice, id, 4000, file.mid(4000) + "x"),
                  AppendAttachmentChunkError::ChunkDataTooLongError);
        EXPECT_EQ(fileInfo(alice, id)->uploadedPartSize(), 4000);

        // These 6000 bytes complete the file. The verification ends some time after this answer,
        // so the final state has to be waited for.
        EXPECT_EQ(append(alice, id, 4000, file.mid(4000)), AppendAttachmentChunkError::Ok);
        ASSERT_TRUE(waitUntil([&] { return stored(world, id).attachmentState() == c.finalState; }))
            << stored(world, id).attachmentState().name().toStdString();
        // Holds for the mismatch case too: a failed verification changes the state but leaves the
        // uploaded bytes in place.
        EXPECT_EQ(readFile(filePath(world, id)), file);
        // A finished upload takes no more chunks.
        EXPECT_EQ(append(alice, id, file.size(), "x"),
                  AppendAttachmentChunkError::WrongAttachmentStateError);
    }
}

// Tries each state number on a record with a checksum and on one without, then tries to move
// records that are being verified or are finished. Where a change is refused, the whole record is
// compared, so that a partial change would show.
TEST(AttachmentRequestHandlersTest, ClientsSetOnlyTheStatesTheyDrive)
{
    World world;
    Client *alice = world.loggedIn("alice");
    AttachmentEngine *attachments = world.engine()->attachmentEngine();
    // Two records are needed because one answer depends on the checksum: the upload state is
    // accepted only where one is set. The rest of the table is the same in both columns.
    const qint64 withChecksum = createAttachment(alice, kGeneralByAlice, kGeneral, 100);
    const qint64 withoutChecksum = createAttachment(alice, kGeneralByAlice, kGeneral, 100);
    ASSERT_NE(withChecksum, 0);
    ASSERT_NE(withoutChecksum, 0);
    ASSERT_EQ(errorText(setChecksum(alice, withChecksum, sha1("x"))), QString());

    struct Case
    {
        // A plain int, so that the table can also hold numbers for which AttachmentState has no
        // value.
        int number;
        bool acceptedWithChecksum;
        bool acceptedWithoutChecksum;
    };
    const Case cases[] = {
        {AttachmentState::Initial, true, true},
        {AttachmentState::ChecksumCalculationOnClientSideInProgress, true, true},
        {AttachmentState::ChecksumCalculationOnClientSideFailed, true, true},
        {AttachmentState::UploadFromClientToServerInProgress, true, false},
        {AttachmentState::UploadFromClientToServerFailed, true, true},
        // The server's verification states: a client saying "verified" or
        // "checking" would be believed by every other client.
        {AttachmentState::ChecksumVerificationOnServerSideInProgress, false, false},
        {AttachmentState::ChecksumVerificationOnServerSideMismatch, false, false},
        {AttachmentState::ChecksumVerificationOnServerSideFailed, false, false},
        {AttachmentState::ReadyForDownloadFromServerToClient, false, false},
        // Numbers outside the table read as Initial; they must not pass as it.
        {2, false, false},
        {0, false, false},
        {-1, false, false},
        {100, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        for (const qint64 id : {withChecksum, withoutChecksum}) {
            SCOPED_TRACE(id == withChecksum ? "with checksum" : "without checksum");
            // Start from a state that is none of the requested ones.
            attachments->setAttachmentState(id, AttachmentState::UploadFromClientToServerFailed);
            attachments->setAttachmentState(id, AttachmentState::Initial);
            const Attachment before = stored(world, id);
            const bool accepted
                = id == withChecksum ? c.acceptedWithChecksum : c.acceptedWithoutChecksum;
            // The cast builds the state from the raw number without a check, which is how 2, 0, -1
            // and 100 get into the request at all.
            const auto response = setState(
                world, alice, id, AttachmentState(AttachmentState::Value(qint8(c.number))));
            ASSERT_TRUE(response);
            if (accepted) {
                EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::NoError);
                // Compares the stored number and not the state object, so that an unknown number
                // read as Initial cannot pass for the requested one.
                EXPECT_EQ(int(stored(world, id).attachmentState().value()), c.number);
                // Not strictly greater, because both changes may fall into the same millisecond.
                EXPECT_GE(stored(world, id).lastModifiedUtcMillis(),
                          before.lastModifiedUtcMillis());
            } else {
                EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::CommonError);
                EXPECT_FALSE(errorText(response).isEmpty());
                // The comparison covers the modification time as well, so a refused request must
                // not even touch the record.
                EXPECT_EQ(stored(world, id), before);
            }
        }
    }

    // While the server verifies, nothing a client says moves the record;
    // once it is final, it stays final.
    for (const auto &[state, text] :
         {std::pair {AttachmentState(AttachmentState::ChecksumVerificationOnServerSideInProgress),
                     QStringLiteral("Attachment checksum verification is in progress.")},
          {AttachmentState::ReadyForDownloadFromServerToClient,
           QStringLiteral("AttachmentState is in it's final state.")}}) {
        SCOPED_TRACE(state.name().toStdString());
        // Set through the engine, since the table above shows that a client cannot bring a record
        // into either state.
        attachments->setAttachmentState(withChecksum, state);
        const Attachment before = stored(world, withChecksum);
        for (const AttachmentState requested :
             {AttachmentState::Initial, AttachmentState::UploadFromClientToServerFailed}) {
            // Both requested states were accepted from Initial in the table above. The refusal
            // here thus comes from the record's present state and not from the requested one.
            EXPECT_EQ(errorText(setState(world, alice, withChecksum, requested)), text);
            EXPECT_EQ(stored(world, withChecksum), before);
        }
    }

    // An older record may be in verification without a checksum: none can
    // be set then either.
    attachments->setAttachmentState(withoutChecksum,
                                    AttachmentState::ChecksumVerificationOnServerSideInProgress);
    EXPECT_EQ(errorText(setChecksum(alice, withoutChecksum, sha1("late"))),
              QStringLiteral("Attachment checksum verification is in progress."));
    // The late checksum must neither be stored nor push the record back into the upload state, as
    // a successful setChecksum would.
    EXPECT_EQ(stored(world, withoutChecksum).attachmentState(),
              AttachmentState::ChecksumVerificationOnServerSideInProgress);
    EXPECT_TRUE(stored(world, withoutChecksum).fileChecksum().isEmpty());
    // Ends the verification state again. Otherwise the empty checksum below would be refused for
    // the verification in progress, and its own rule would not be reached.
    attachments->setAttachmentState(withoutChecksum, AttachmentState::Initial);

    // The rule refuses an unknown id before the handler runs. The refusal still arrives as an
    // UpdateAttachmentStateResponse, the only class setState catches.
    EXPECT_EQ(errorText(setState(world, alice, seed::kMissing, AttachmentState::Initial)),
              QStringLiteral("Permission denied: Attachment not found by attachmentId=999."));
    // An empty checksum would open an upload that can never be verified.
    EXPECT_EQ(errorText(setChecksum(alice, withoutChecksum, QByteArray())),
              QStringLiteral("Attachment checksum cannot be empty"));
    EXPECT_TRUE(stored(world, withoutChecksum).fileChecksum().isEmpty());
}

// Reads one large file back in pieces and then with unusual offsets and lengths. The file is
// written straight to the store's path, so the bytes are known and no upload or verification is
// involved.
TEST(AttachmentRequestHandlersTest, DownloadReadsTheFileAsItIsAndNoMoreThanOneFrameHolds)
{
    World world;
    Client *alice = world.loggedIn("alice");
    // That makes 9437201 bytes, clearly more than the 8000000 that the largest read below must
    // exceed. The odd 17 bytes avoid an end on a round boundary.
    const QByteArray file = patternBytes(9 * 1024 * 1024 + 17);
    ASSERT_TRUE(writeFile(filePath(world, kReport), file));

    // Read back in chunks of the clients' usual length: byte-identical.
    QByteArray downloaded;
    // The bytes received so far serve as the next offset, so a chunk that comes back shorter than
    // requested leaves no gap.
    while (downloaded.size() < file.size()) {
        const auto response = readChunk(alice, kReport, downloaded.size(),
                                        AttachmentChunkRequest::kDefaultDataChunkLength);
        ASSERT_TRUE(response);
        ASSERT_EQ(errorText(response), QString());
        ASSERT_EQ(response->offset(), downloaded.size());
        // An empty chunk would leave the offset where it is, and the loop would never end.
        ASSERT_FALSE(response->data().isEmpty());
        downloaded += response->data();
    }
    EXPECT_EQ(downloaded, file);

    struct Case
    {
        const char *name;
        qint64 offset;
        qint32 length;
        bool refused;
        qint64 expectedSize; // -1: as much as one frame holds
    };
    const qint64 size = file.size();
    // Reading at or past the end succeeds with no data, while negative offsets and lengths are
    // errors. In the first case the offset is 9437196, so a request for 100 bytes yields the 5
    // that are left.
    const Case cases[] = {
        {"short read at the end", size - 5, 100, false, 5},
        {"at the end", size, 100, false, 0},
        {"past the end", size + 1000, 100, false, 0},
        {"empty length", 0, 0, false, 0},
        {"negative length", 0, -1, true, 0},
        {"2 GiB length (wraps negative)", 0, std::numeric_limits<qint32>::min(), true, 0},
        {"negative offset", -1, 100, true, 0},
        {"largest length", 0, std::numeric_limits<qint32>::max(), false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto response = readChunk(alice, kReport, c.offset, c.length);
        ASSERT_TRUE(response);
        // Id and offset are returned even with a refusal, so both are checked before the cases
        // part.
        EXPECT_EQ(response->attachmentId(), kReport);
        EXPECT_EQ(response->offset(), c.offset);
        if (c.refused) {
            EXPECT_EQ(errorText(response), QStringLiteral("Cannot read attachment chunk"));
            EXPECT_TRUE(response->data().isEmpty());
            continue;
        }
        EXPECT_EQ(errorText(response), QString());
        if (c.expectedSize >= 0) {
            // For an offset past the end, mid() gives an empty array, which matches the expected
            // size of 0 without a special case.
            EXPECT_EQ(response->data(), file.mid(c.offset, c.expectedSize));
            continue;
        }
        // The client read the frame, so it kept within the frame limit; the
        // data fills what the response leaves of it.
        EXPECT_EQ(response->data(), file.left(response->data().size()));
        EXPECT_GT(response->data().size(), 8 * 1000 * 1000);
        // Measures the whole serialised response and not only its data, because the other fields
        // take up room in the frame too.
        EXPECT_LE(response->toByteArray().size(), DataFrame::kDefaultMaxDataLength);
    }

    // A record whose file was never written reads as a failure.
    EXPECT_EQ(errorText(readChunk(alice, kDraft, 0, 10)),
              QStringLiteral("Cannot read attachment chunk"));
}

// Covers a thumbnail's way through the store: a failed read while there is none, the write with
// its effect on the record, the file on disk and the read back.
TEST(AttachmentRequestHandlersTest, ThumbnailsAreKeptBesideTheFile)
{
    World world;
    Client *alice = world.loggedIn("alice");
    // A PNG signature followed by pattern bytes, which is no real picture. The test needs the data
    // to come back byte for byte, not to be displayed.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + patternBytes(300);

    EXPECT_EQ(errorText(alice->request<AttachmentThumbnailResponse>(
                  AttachmentThumbnailRequest(nextRequestId(), kReport))),
              QStringLiteral("Cannot read attachment thumbnail"));

    const Attachment before = stored(world, kReport);
    EXPECT_EQ(errorText(alice->request<SetAttachmentThumbnailResponse>(
                  SetAttachmentThumbnailRequest(nextRequestId(), kReport, png))),
              QString());
    const Attachment after = stored(world, kReport);
    EXPECT_TRUE(after.properties().hasThumbnail());
    // The modification time has to move forward, because clients compare these times to find
    // records that changed.
    EXPECT_GT(after.lastModifiedUtcMillis(), before.lastModifiedUtcMillis());
    EXPECT_EQ(after.attachmentState(), before.attachmentState());
    // The thumbnail lies at the attachment's path with a suffix. It can exist without the
    // attachment's own file, which this test never writes.
    EXPECT_EQ(readFile(filePath(world, kReport) + QStringLiteral("_thumb.png")), png);

    const auto thumbnail = alice->request<AttachmentThumbnailResponse>(
        AttachmentThumbnailRequest(nextRequestId(), kReport));
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(errorText(thumbnail), QString());
    EXPECT_EQ(thumbnail->attachmentId(), kReport);
    EXPECT_EQ(thumbnail->thumbnailImageData(), png);

    // An unknown attachment: nothing is written.
    alice->exchange(SetAttachmentThumbnailRequest(nextRequestId(), seed::kMissing, png));
    // The refusal itself is not examined, only that no file was left under the unknown id.
    EXPECT_FALSE(QFileInfo::exists(filePath(world, seed::kMissing) + QStringLiteral("_thumb.png")));
}

// Renames one record several times and checks name, message and file after each attempt. The
// file's path comes from the id, so a new name must not touch the bytes.
TEST(AttachmentRequestHandlersTest, RenameTrimsTheNameAndKeepsTheFile)
{
    World world;
    Client *alice = world.loggedIn("alice");
    ASSERT_TRUE(writeFile(filePath(world, kReport), "bytes"));
    struct Case
    {
        QString requested;
        QString error;
        QString storedName;
    };
    // The cases share one world and build on each other. The refused names must leave "annual
    // report.pdf" from the first case in place, so the accepted name of 1024 characters has to
    // come last.
    const Case cases[] = {
        {QStringLiteral("  annual report.pdf \t"), QString(), QStringLiteral("annual report.pdf")},
        {QStringLiteral("   "), QStringLiteral("Attachment filename cannot be empty"),
         QStringLiteral("annual report.pdf")},
        {QString(), QStringLiteral("Attachment filename cannot be empty"),
         QStringLiteral("annual report.pdf")},
        // Names are listed with every file of a room: they stay short.
        {QString(1025, QLatin1Char('f')), QStringLiteral("Attachment filename is too long"),
         QStringLiteral("annual report.pdf")},
        {QString(1024, QLatin1Char('f')), QString(), QString(1024, QLatin1Char('f'))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.requested.toStdString());
        EXPECT_EQ(errorText(alice->request<RenameAttachmentResponse>(
                      RenameAttachmentRequest(nextRequestId(), kReport, c.requested))),
                  c.error);
        const Attachment attachment = stored(world, kReport);
        EXPECT_EQ(attachment.fileName(), c.storedName);
        // The record stays where it was, and with it its file.
        EXPECT_EQ(attachment.textMessageId(), kGeneralByAlice);
        EXPECT_EQ(readFile(filePath(world, kReport)), QByteArray("bytes"));
    }
}

// Deletes one attachment in each case and checks what becomes of the message. It goes too only if
// it has no text, no other attachment and a deleter who may delete it. The attachment itself is
// gone in all cases.
TEST(AttachmentRequestHandlersTest, DeletingTheLastFileOfATextlessMessageDeletesItOnlyWithTheRight)
{
    struct Case
    {
        const char *name;
        QString text;
        int attachments;
        // Who deletes: bob, the author, through the processor; or carol, who
        // may delete neither, straight through the handler, as a caller past
        // the rule would.
        bool byAuthor;
        bool messageDeleted;
    };
    const Case cases[] = {
        {"text-less, last file, with the right", QString(), 1, true, true},
        {"text-less, last file, without the right", QString(), 1, false, false},
        {"text-less, another file left", QString(), 2, true, false},
        {"with text", QStringLiteral("see attached"), 1, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Engine *engine = world.engine();
        // Created through the engine, with bob as the author, so that a message without any text
        // is available before its attachments are.
        const qint64 messageId = engine->textMessageEngine()->createNewTextMessage(
            kBob, kGeneral, 0, TextMessageType::Regular, TextMarkupType::TextPlain, c.text,
            TextMessageProperties());
        ASSERT_GT(messageId, 0);
        Client *bob = world.loggedIn("bob");
        QList<qint64> ids;
        for (int i = 0; i < c.attachments; ++i) {
            // The announced size of 3 fits the "abc" written below. The files are placed directly,
            // since the state of the upload plays no part here.
            ids.append(createAttachment(bob, messageId, kGeneral, 3));
            ASSERT_NE(ids.last(), 0);
            ASSERT_TRUE(writeFile(filePath(world, ids.last()), "abc"));
        }
        // Someone else read it meanwhile.
        engine->textMessageEngine()->markTextMessagesAsRead({messageId}, kAlice);

        const qint64 deleter = c.byAuthor ? kBob : seed::kCarol;
        if (c.byAuthor) {
            EXPECT_EQ(errorText(bob->request<DeleteAttachmentResponse>(
                          DeleteAttachmentRequest(nextRequestId(), ids.first()))),
                      QString());
        } else {
            // Through the processor carol would be stopped by the permission rule. The direct call
            // gets past it and shows that the handler checks the right to the message itself.
            auto handler
                = std::make_unique<network_message_processor_impl::DeleteAttachmentRequestHandler>(
                    DeleteAttachmentRequest(79, ids.first()));
            handler->init(deleter, QByteArray(), world.server(), nullptr);
            std::unique_ptr<Response> direct(handler->handle());
            ASSERT_TRUE(direct);
            EXPECT_EQ(direct->requestId(), 79);
            // Not being allowed to delete the message is no error: the attachment is still
            // removed, and the message simply stays.
            EXPECT_EQ(direct->error().errorCode(), ResponseErrorCode::NoError);
        }
        EXPECT_TRUE(stored(world, ids.first()).isNull());
        // The files may be removed after the answer, once the event loop runs. Draining gives it
        // that chance before the disk is examined.
        bob->drain();
        EXPECT_FALSE(QFileInfo::exists(filePath(world, ids.first())));
        const TextMessage message = storedMessage(world, messageId);
        EXPECT_EQ(message.isNull(), c.messageDeleted);
        if (!c.messageDeleted) {
            // Removing an attachment modifies the message, so alice's read mark is dropped and
            // only the deleter still counts as having read it.
            EXPECT_EQ(message.properties().textMessageReadTimestamps().userIds(),
                      QList<qint64>({deleter}));
        }
        // Skips the deleted id. Any second attachment must keep both its record and its file, and
        // with just one attachment the loop does nothing.
        for (const qint64 id : ids.mid(1)) {
            EXPECT_FALSE(stored(world, id).isNull());
            EXPECT_TRUE(QFileInfo::exists(filePath(world, id)));
        }
    }

    World world;
    Client *alice = world.loggedIn("alice");
    EXPECT_EQ(errorText(alice->request<DeleteAttachmentResponse>(
                  DeleteAttachmentRequest(nextRequestId(), seed::kMissing))),
              QStringLiteral("Permission denied: Attachment not found by attachmentId=999."));
}

// Asks the listing and synchronisation requests as alice, who is in both rooms, as carol, who
// lacks the pair room, and as dave, who has no room. Answers that cover many rooms are narrowed to
// the user's own, while requests naming a foreign room or record are refused.
TEST(AttachmentRequestHandlersTest, ListsAndSynchronisationAnswerForTheUsersRoomsOnly)
{
    World world;
    Client *alice = world.loggedIn("alice");
    Client *carol = world.loggedIn("carol");
    Client *dave = world.loggedIn("dave");

    const auto listed = alice->request<AttachmentsResponse>(
        AttachmentsRequest(nextRequestId(), {kPairFile, kReport}));
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->attachments().size(), 2);
    for (const Attachment &attachment : listed->attachments()) {
        EXPECT_EQ(attachment, stored(world, attachment.attachmentId()));
    }
    // Compared as sets, because the test does not prescribe the order of the list.
    EXPECT_EQ(QSet<qint64>({listed->attachments()[0].attachmentId(),
                            listed->attachments()[1].attachmentId()}),
              QSet<qint64>({kPairFile, kReport}));
    // Carol is not in the pair room: the whole list is refused.
    const Messages foreign
        = carol->exchange(AttachmentsRequest(nextRequestId(), {kPairFile, kReport}));
    // kReport alone lies in a room that carol shares. It is not delivered by itself: one forbidden
    // id spoils the whole request.
    ASSERT_EQ(foreign.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<ServerErrorEvent>(foreign.front()));

    const auto pages = alice->request<AttachmentPagesResponse>(
        AttachmentPagesRequest(nextRequestId(), kGeneral, 1));
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->roomId(), kGeneral);
    // The general room holds kReport and kDraft. With 1 as the last argument they come on two
    // pages.
    ASSERT_EQ(pages->attachmentPages().size(), 2);

    const auto checksums = alice->request<AttachmentSummaryChecksumsResponse>(
        AttachmentSummaryChecksumsRequest(nextRequestId(), 10));
    ASSERT_TRUE(checksums);
    EXPECT_EQ(checksums->roomIdToChecksumMap().keys(), QList<qint64>({kGeneral, kPair}));
    // The value must be the one the engine computes for the same room and the same argument 10, or
    // client and server would disagree about whether they are in step.
    EXPECT_EQ(checksums->roomIdToChecksumMap().value(kPair),
              world.engine()->attachmentEngine()->attachmentSummaryChecksum(kPair, 10));
    // Having no rooms is not an error. The request names none, so dave gets a normal response with
    // an empty map.
    const auto noRooms = dave->request<AttachmentSummaryChecksumsResponse>(
        AttachmentSummaryChecksumsRequest(nextRequestId(), 10));
    ASSERT_TRUE(noRooms);
    EXPECT_TRUE(noRooms->roomIdToChecksumMap().isEmpty());

    const EntityIdRange everything(0, std::numeric_limits<qint64>::max());
    const auto times = alice->request<AttachmentIdToLastModifiedResponse>(
        AttachmentIdToLastModifiedRequest(nextRequestId(), kGeneral, everything));
    ASSERT_TRUE(times);
    EXPECT_EQ(times->roomId(), kGeneral);
    // Room and range are sent back with the answer, so that the client knows which ids the map
    // speaks about.
    EXPECT_EQ(times->requestedAttachmentIdRange(), everything);
    EXPECT_EQ(times->attachmentIdToLastModifiedMap().entityIds(), QList<qint64>({kReport, kDraft}));
    EXPECT_EQ(times->attachmentIdToLastModifiedMap().value(kReport),
              stored(world, kReport).lastModifiedUtcMillis());

    // A room the user is not in gives away no ids or times, whichever road
    // the request takes to the handler.
    const Messages refused
        = dave->exchange(AttachmentIdToLastModifiedRequest(nextRequestId(), kGeneral, everything));
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<ServerErrorEvent>(refused.front()));
    // Goes past the permission rule on purpose. The handler has to check membership itself, and it
    // answers with an empty map and no error.
    auto handler = std::make_unique<AttachmentIdToLastModifiedRequestHandler>(
        AttachmentIdToLastModifiedRequest(77, kGeneral, everything));
    handler->init(seed::kDave, QByteArray(), world.server(), nullptr);
    std::unique_ptr<Response> direct(handler->handle());
    auto *answer = dynamic_cast<AttachmentIdToLastModifiedResponse *>(direct.get());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error().errorCode(), ResponseErrorCode::NoError);
    EXPECT_EQ(answer->roomId(), kGeneral);
    EXPECT_TRUE(answer->attachmentIdToLastModifiedMap().isEmpty());
}

// Sends the same list for all four directions, so one loop can check them alike. The summary is
// read from the server's session, since the response only tells that the request succeeded.
TEST(AttachmentRequestHandlersTest, IntercomSummaryKeepsOnlyRoomsTheUserMayUse)
{
    World world;
    Client *alice = world.loggedIn("alice");
    // Mixes two real rooms, one that does not exist and one named twice, to bring filtering and
    // the removal of duplicates into play together.
    const QVector<qint64> rooms = {kPair, seed::kMissing, kGeneral, kGeneral};
    const auto response = alice->request<SetUserIntercomSummaryResponse>(
        SetUserIntercomSummaryRequest(nextRequestId(), rooms, rooms, rooms, rooms));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->error().errorCode(), ResponseErrorCode::NoError);
    // The server's own session object, which must exist while alice is logged in. The assertion
    // guards the dereference that follows.
    UserSession *session = sessionOf(world, alice);
    ASSERT_TRUE(session);
    const UserIntercomSummary &summary = session->userIntercomSummary();
    EXPECT_EQ(summary.userId(), kAlice);
    for (const IntercomPeers *peers :
         {&summary.peersToReceiveAudioFrom(), &summary.peersToStreamAudioTo(),
          &summary.peersToReceiveCameraFrom(), &summary.peersToStreamCameraTo()}) {
        // Sorted, once each, and never a room the user is not in.
        EXPECT_FALSE(peers->roomIds().contains(seed::kMissing));
        EXPECT_LE(peers->roomIds().count(kGeneral), 1);
        EXPECT_TRUE(std::is_sorted(peers->roomIds().cbegin(), peers->roomIds().cend()));
    }
}

// A move reaches the store as a deletion followed by a creation under the same id, so the files
// must survive it. A real deletion must take the file and the thumbnail. The test does both to the
// same record, in that order.
TEST(AttachmentRequestHandlersTest, AMovedRecordKeepsItsFilesAndADeletedOneLosesThem)
{
    World world;
    Client *alice = world.loggedIn("alice");
    AttachmentEngine *attachments = world.engine()->attachmentEngine();
    // Worked out once and used after the move as well, since the id and therefore the path do not
    // change.
    const QString file = filePath(world, kReport);
    const QString thumbnail = file + QStringLiteral("_thumb.png");
    ASSERT_TRUE(writeFile(file, "report bytes"));
    ASSERT_TRUE(writeFile(thumbnail, "png"));
    // The store has the file open, as during a download.
    ASSERT_EQ(readChunk(alice, kReport, 0, 6)->data(), QByteArray("report"));

    // The engine moves a record to another message by deleting it and
    // creating it anew under its id.
    Attachment moved = stored(world, kReport);
    // Only the message id differs from the stored record. All other fields are copied, the id
    // above all, because it links the record to its files.
    moved = Attachment(moved.attachmentId(), kGeneralByBob, moved.roomId(), moved.attachmentState(),
                       moved.fileName(), moved.fileSize(), moved.fileChecksum(), moved.properties(),
                       moved.createdUtcMillis(), moved.lastModifiedUtcMillis());
    attachments->updateAttachment(moved);
    ASSERT_EQ(stored(world, kReport).textMessageId(), kGeneralByBob);
    // Lets postponed work run before the files are checked. If the move had only scheduled their
    // removal, an earlier check would miss it.
    alice->drain();
    EXPECT_EQ(readFile(file), QByteArray("report bytes"));
    EXPECT_EQ(readFile(thumbnail), QByteArray("png"));
    // Offset 7 skips "report " and 5 bytes are left of the 100 requested. The read through the
    // store shows that it still reaches the file after the move, not just that the file is on
    // disk.
    EXPECT_EQ(readChunk(alice, kReport, 7, 100)->data(), QByteArray("bytes"));

    // A deletion that nothing follows takes the files, and leaves nothing
    // set aside once the event loop has run.
    EXPECT_EQ(errorText(alice->request<DeleteAttachmentResponse>(
                  DeleteAttachmentRequest(nextRequestId(), kReport))),
              QString());
    // Checked before draining: by the time the answer is here, both files must be gone from their
    // usual paths.
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(thumbnail));
    alice->drain();
    // Lists the whole directory and not just the two known paths, so that a file kept under
    // another name would be found too.
    const QStringList left
        = QDir(world.attachmentsPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(", ")).toStdString();
}
