// One attachment driven through arbitrary sequences of the attachment
// requests, as one logged-in client would send them: any states, offsets,
// lengths, chunk bytes, thumbnails and names, with creations and deletions
// between them. Each request goes through its wire form, the processor, its
// permission rule and its handler into the real file store. Besides not
// crashing or leaking (ASan), the target checks after every request that
//   - the request got exactly one answer: a response with its id, or the
//     error event of a refusal for a type without an error response;
//   - no file is longer than its attachment's announced size;
//   - a chunk read lies inside the file and holds the file's bytes there;
//   - a record in the final state has the complete file its checksum names.
//
// An input is the announced size (two bytes) followed by operations, each an
// opcode byte and its arguments; missing bytes read as zero.
//
// With QUORIX_WRITE_SEEDS=<dir> the target writes a few whole uploads and
// downloads into <dir> and exits: fuzz/corpus/<target>/ is made so.
#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QSharedPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "AppendAttachmentChunkRequest.h"
#include "Attachment.h"
#include "AttachmentChunkRequest.h"
#include "AttachmentChunkResponse.h"
#include "AttachmentEngine.h"
#include "AttachmentFileInfoRequest.h"
#include "AttachmentFileStorage.h"
#include "AttachmentIdToLastModifiedRequest.h"
#include "AttachmentPagesRequest.h"
#include "AttachmentSummaryChecksumsRequest.h"
#include "AttachmentThumbnailRequest.h"
#include "AttachmentsRequest.h"
#include "CreateAttachmentRequest.h"
#include "CreateAttachmentResponse.h"
#include "DeleteAttachmentRequest.h"
#include "EngineImpl.h"
#include "NetworkMessage.h"
#include "NetworkMessageProcessor.h"
#include "QuorixServer.h"
#include "RenameAttachmentRequest.h"
#include "Request.h"
#include "Response.h"
#include "Room.h"
#include "RoomEngine.h"
#include "ServerErrorEvent.h"
#include "ServerFuzzWorld.h"
#include "ServerPropertyEngine.h"
#include "ServerSslOptions.h"
#include "SetAttachmentFileChecksumRequest.h"
#include "SetAttachmentThumbnailRequest.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TextMessageEngine.h"
#include "UpdateAttachmentStateRequest.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationList.h"
#include "impl/AttachmentChecksumCalculator.h"
#include "impl/StorageCacheImpl.h"
#include "impl/StorageImpl.h"

using namespace client_server_protocol;
using server_fuzz::check;
using server_fuzz::readFile;

namespace {

constexpr qint64 kUser = 1;
constexpr qint64 kRoom = 10;
constexpr qint64 kMissingAttachment = 999;
// Bounds the work of one input, since each operation runs the event loop and rereads files; bytes
// after the last allowed operation are ignored.
constexpr int kMaxOperations = 64;

// The order is part of the input format: run takes the opcode byte modulo OperationCount, so 3 and
// 16 both mean Append. Inserting or moving an entry changes what stored corpus files do.
enum Operation : quint8 {
    SetState,
    SetChecksum,
    FileInfo,
    Append,
    Read,
    SetThumbnail,
    Thumbnail,
    Rename,
    Delete,
    Create,
    AwaitVerification,
    Lists,
    Retarget,
    OperationCount,
};

// The bytes a well-behaved client uploads: known in advance, so that an
// input can name their checksum before it sends them.
char patternByte(qint64 offset)
{
    // The value depends on the absolute offset alone, so chunks cut at any place join into the
    // same file. Offset 0 gives 7, offset 1 gives 138 and offset 2 gives 269 & 0xff = 13.
    return char((offset * 131 + 7) & 0xff);
}

QByteArray pattern(qint64 offset, qint64 length)
{
    QByteArray bytes;
    for (qint64 i = 0; i < length; ++i) {
        bytes.append(patternByte(offset + i));
    }
    return bytes;
}

QByteArray sha1(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// Reads the input front to back; past its end every read gives zero.
class InputReader
{
public:
    InputReader(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    { }

    // Only run's loop asks this, between operations; one that has begun near the end still
    // completes, on zeros.
    bool atEnd() const { return m_position >= m_size; }
    quint8 u8() { return m_position < m_size ? m_data[m_position++] : 0; }
    quint16 u16() { return quint16(u8() | (u8() << 8)); }
    quint32 u32() { return quint32(u16()) | (quint32(u16()) << 16); }
    qint64 i64() { return qint64(quint64(u32()) | (quint64(u32()) << 32)); }
    // The result has the full length asked for, padded with zeros once the input has run out.
    QByteArray bytes(qsizetype length)
    {
        QByteArray result;
        for (qsizetype i = 0; i < length; ++i) {
            result.append(char(u8()));
        }
        return result;
    }

private:
    // Borrowed from the caller, not copied: the buffer must outlive the reader.
    const uint8_t *m_data;
    size_t m_size;
    size_t m_position = 0;
};

// Writes inputs for the seed corpus.
class InputWriter
{
public:
    InputWriter &u8(quint8 value)
    {
        m_bytes.append(char(value));
        return *this;
    }
    // Low byte first, so 3000 (0x0bb8) is written as b8 0b. The wider writers build on this one
    // and keep the same order.
    InputWriter &u16(quint16 value) { return u8(quint8(value & 0xff)).u8(quint8(value >> 8)); }
    InputWriter &u32(quint32 value)
    {
        return u16(quint16(value & 0xffff)).u16(quint16(value >> 16));
    }
    InputWriter &i64(qint64 value)
    {
        // The cast to unsigned comes before the shift, so a negative value is split by its bit
        // pattern: -1 becomes eight ff bytes.
        return u32(quint32(quint64(value) & 0xffffffffu)).u32(quint32(quint64(value) >> 32));
    }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// One harness serves all inputs of the process. The user, room, text message and usually the
// session stay from input to input, while run removes the attachments it made. Requests go out
// through send, which collects what the connection callback put into sent, and the check methods
// then compare the answers and records with the files on disk.
struct Harness : server_fuzz::ServerFuzzWorld
{
    // QUORIX_FUZZ_LOG=1 keeps the log, to see why an input goes where it
    // goes.
    Harness()
        : ServerFuzzWorld("attachment_requests_fuzz", true)
    {
        engine->userEngine()->createUser(User(kUser, QStringLiteral("user"),
                                              QStringLiteral("hash-of-user"), UserStatus::Active,
                                              false, UserProperties(), 1001, 2001));
        UserToRoomRelationProperties moderator;
        moderator.setIsModerator(true);
        engine->roomEngine()->createRoom(
            Room(kRoom, RoomType::Public, QStringLiteral("general"), RoomProperties(), 3000, 3001),
            UserToRoomRelationList({UserToRoomRelation(kUser, kRoom, moderator)}));
        // The message that attachments hang on, both the first one of each input and those that
        // Create makes with a valid message id.
        textMessageId = engine->textMessageEngine()->createNewTextMessage(
            kUser, kRoom, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
            QStringLiteral("files"), TextMessageProperties());
        check(textMessageId > 0);

        startServer();
        // The store is looked up by the server, which exists only after startServer.
        store = AttachmentFileStorage::instance(server.get());
        check(store != nullptr);
    }

    // A connection bound to a live session of the user; a new one when a
    // request ended the session or the connection.
    void ensureConnection()
    {
        // The pointer is a QPointer, so it turns null by itself when the server deletes the
        // connection. A connection that is still there but whose session is gone is replaced as
        // well, because requests on it would no longer come from the logged-in user.
        if (connection
            && server->userSessionPool()->findUserSessionByUserSessionId(
                connection->userSessionId())) {
            return;
        }
        connection = ServerFuzzWorld::connect(
            client, kUser,
            [this](QSharedPointer<NetworkMessage> message) { sent.push_back(message); });
    }

    // A running verification is recognised by its calculator object below the store. A calculator
    // that has finished still counts until it is deleted, so waiting on this needs the event loop
    // to run.
    bool isVerifying() const
    {
        return !store->findChildren<attachment_file_storage_impl::AttachmentChecksumCalculator *>()
                    .isEmpty();
    }

    // Sends the request as a client would, through its wire form, and
    // returns its one answer.
    QSharedPointer<NetworkMessage> send(const Request &request)
    {
        // This has to come before sent is cleared: making a connection runs the event loop, and
        // whatever the server sends meanwhile must not be counted as an answer to this request.
        ensureConnection();
        std::unique_ptr<NetworkMessage> decoded(
            NetworkMessage::createFromByteArray(request.toByteArray()));
        check(decoded != nullptr);
        sent.clear();
        processor->onNetworkMessage(*decoded, connection);
        // Some handlers answer only from the event loop, so the count below would miss them
        // without this.
        serveEvents();
        // The room's events reach this member's connection too; the answer
        // is the one response, or the error event of a refusal for a type
        // without an error response.
        QSharedPointer<NetworkMessage> answer;
        int answers = 0;
        for (const QSharedPointer<NetworkMessage> &message : sent) {
            check(!message.isNull());
            if (message->isResponse() || message->type() == NetworkMessageType::ServerErrorEvent) {
                answer = message;
                ++answers;
            }
        }
        sent.clear();
        // Zero means that a request was left without an answer, two that it was answered twice.
        // Both break a client that waits for one answer per request id.
        check(answers == 1);
        // The id is compared for responses only; an error event is accepted on its type.
        if (answer->isResponse()) {
            check(static_cast<const Response &>(*answer).requestId() == request.requestId());
        }
        return answer;
    }

    // Goes over all attachments the input made, not just the current target, so damage done to one
    // by a request for another shows up too. A deleted attachment has no record any more, but the
    // size limit still holds for a file left at its path.
    void checkFiles() const
    {
        for (auto it = announcedSizes.cbegin(); it != announcedSizes.cend(); ++it) {
            const QString path = store->attachmentFilePath(it.key());
            const QFileInfo file(path);
            if (file.exists()) {
                // Create can announce a negative size; the limit is then 0, so at most an empty
                // file may exist.
                check(file.size() <= qMax<qint64>(0, it.value()));
            }
            const Attachment attachment
                = engine->attachmentEngine()->findAttachmentByAttachmentId(it.key());
            if (!attachment.isNull()
                && attachment.attachmentState()
                    == AttachmentState::ReadyForDownloadFromServerToClient) {
                const QByteArray bytes = readFile(path);
                // The size is compared with the record here, not with announcedSizes, so a record
                // that changed its own size without its file is caught.
                check(file.exists() && bytes.size() == attachment.fileSize());
                check(sha1(bytes) == attachment.fileChecksum());
            }
        }
    }

    // The length is the one requested, as the response is judged against it. Fewer bytes than
    // asked for are accepted, since a read may reach the end of the file: with 3000 bytes, offset
    // 2997 and length 100, at most 3 bytes can pass.
    void checkChunk(const AttachmentChunkResponse &response, qint32 length) const
    {
        if (response.error().errorCode() != ResponseErrorCode::NoError) {
            check(response.data().isEmpty());
            return;
        }
        const QByteArray file = readFile(store->attachmentFilePath(response.attachmentId()));
        // A success for a negative offset or length fails here, so such requests have to be
        // answered with an error.
        check(response.offset() >= 0 && length >= 0);
        check(response.data().size() <= length);
        // An empty chunk is accepted at any offset, also past the end of the file.
        check(response.offset() + response.data().size() <= qMax<qint64>(file.size(), 0)
              || response.data().isEmpty());
        check(response.data() == file.mid(response.offset(), response.data().size()));
    }

    // A file that does not exist yet counts as empty, so the first append in mode 0 goes to offset
    // 0.
    qint64 currentFileSize(qint64 attachmentId) const
    {
        const QFileInfo file(store->attachmentFilePath(attachmentId));
        return file.exists() ? file.size() : 0;
    }

    void run(InputReader &input)
    {
        qint64 target = 0;
        // Gives 0 to 4095, so a few appends can fill or overrun the file; 5000, for instance,
        // becomes 904.
        const qint64 firstSize = input.u16() % 4096;
        const Attachment first = engine->attachmentEngine()->createNewAttachment(
            textMessageId, QStringLiteral("file.bin"), firstSize);
        check(!first.isNull());
        target = first.attachmentId();
        // Made directly in the engine rather than by a request, so there is a valid target from
        // the start and announcedSizes is not empty when Retarget asks for its first key.
        announcedSizes.insert(target, firstSize);

        for (int step = 0; step < kMaxOperations && !input.atEnd(); ++step) {
            // Counts on across inputs, so a late answer to an earlier request cannot pass for the
            // answer to this one.
            const qint32 requestId = ++lastRequestId;
            const qint64 announced = announcedSizes.value(target, 0);
            switch (input.u8() % OperationCount) {
            case SetState:
                // The byte is taken as signed and cast without a range check, so values that name
                // no state, such as -1 from ff, reach the server too.
                send(UpdateAttachmentStateRequest(
                    requestId, target, AttachmentState(AttachmentState::Value(qint8(input.u8())))));
                break;
            case SetChecksum: {
                const quint8 mode = input.u8() % 3;
                // Mode 0 names the checksum of the whole pattern file, which a complete pattern
                // upload then matches. Mode 1 takes 0 to 23 input bytes, lengths on both sides of
                // the 20 bytes of a SHA-1. Mode 2 sends an empty checksum.
                const QByteArray checksum = mode == 0 ? sha1(pattern(0, qMax<qint64>(0, announced)))
                    : mode == 1                       ? input.bytes(input.u8() % 24)
                                                      : QByteArray();
                send(SetAttachmentFileChecksumRequest(requestId, target, checksum));
                break;
            }
            case FileInfo:
                send(AttachmentFileInfoRequest(requestId, target));
                break;
            case Append: {
                const quint8 mode = input.u8() % 3;
                const qint64 size = currentFileSize(target);
                // Mode 0 continues at the end of the file, mode 1 lands up to 128 bytes before or
                // 127 after it, and mode 2 takes any 64-bit value. With 1000 bytes stored, mode 1
                // and the byte fb (-5) give offset 995, an overlap.
                const qint64 offset = mode == 0 ? size
                    : mode == 1                 ? size + qint8(input.u8())
                                                : input.i64();
                const qsizetype length = input.u16() % 2048;
                const bool isPattern = (input.u8() & 1) == 0;
                // Pattern chunks take no bytes from the input, which lets a short input upload a
                // whole file. A negative offset has no pattern and falls back to input bytes.
                const QByteArray chunk
                    = isPattern && offset >= 0 ? pattern(offset, length) : input.bytes(length);
                send(AppendAttachmentChunkRequest(requestId, target, offset, chunk));
                break;
            }
            case Read: {
                const quint8 mode = input.u8() % 2;
                // Mode 0 stays near the file: for 3000 announced bytes the offset is 0 to 3063, so
                // it can lie a little past the end. The lower bound of 64 keeps the divisor
                // positive when the announced size is negative.
                const qint64 offset = mode == 0
                    ? qint64(input.u16()) % qMax<qint64>(64, announced + 64)
                    : input.i64();
                // The wide form covers the whole signed range: 0x80000000 becomes the most
                // negative length.
                const qint32 length = (input.u8() & 1) ? qint32(input.u32()) : qint32(input.u16());
                const auto answer = send(AttachmentChunkRequest(requestId, target, offset, length));
                // A refusal can arrive as another message type; the cast then gives null and there
                // is no chunk to check.
                const auto *chunk = dynamic_cast<const AttachmentChunkResponse *>(answer.data());
                if (chunk) {
                    checkChunk(*chunk, length);
                }
                break;
            }
            case SetThumbnail:
                send(
                    SetAttachmentThumbnailRequest(requestId, target, input.bytes(input.u8() % 64)));
                break;
            case Thumbnail:
                send(AttachmentThumbnailRequest(requestId, target));
                break;
            case Rename:
                // Invalid UTF-8 turns into replacement characters here, so the name sent is 0 to
                // 15 input bytes after decoding, not the raw bytes.
                send(RenameAttachmentRequest(requestId, target,
                                             QString::fromUtf8(input.bytes(input.u8() % 16))));
                break;
            case Delete:
                send(DeleteAttachmentRequest(requestId, target));
                break;
            case Create: {
                // The remainder keeps the sign, so sizes run from -4095 to 4095; ffff gives -1.
                const qint64 size = qint16(input.u16()) % 4096;
                const qint64 messageId = (input.u8() & 1) ? -1 : textMessageId;
                const auto answer = send(CreateAttachmentRequest(requestId, messageId, kRoom,
                                                                 QStringLiteral("more.bin"), size));
                const auto *created = dynamic_cast<const CreateAttachmentResponse *>(answer.data());
                // After a refusal the old target stays. After a success the new attachment becomes
                // the target, and Retarget can lead back only to the one with the smallest id;
                // those between are still covered by checkFiles.
                if (created && !created->attachment().isNull()) {
                    target = created->attachment().attachmentId();
                    announcedSizes.insert(target, size);
                }
                break;
            }
            case AwaitVerification:
                // Running into the timeout is no failure here. Without this operation, requests
                // can meet a verification that is still running, which is wanted; the strict wait
                // is at the end of run.
                serveUntil([this] { return !isVerifying(); }, 2000);
                break;
            case Lists:
                switch (input.u8() % 4) {
                case 0:
                    send(AttachmentsRequest(requestId, {target}));
                    break;
                case 1:
                    // The last argument is a signed byte, so negative values are sent as well.
                    send(AttachmentPagesRequest(requestId, kRoom, qint8(input.u8())));
                    break;
                case 2:
                    send(AttachmentSummaryChecksumsRequest(requestId, qint8(input.u8())));
                    break;
                default:
                    send(AttachmentIdToLastModifiedRequest(
                        requestId, kRoom, EntityIdRange(input.i64(), input.i64())));
                    break;
                }
                break;
            case Retarget:
                // The missing id is not given an announced size by this step, so operations on it
                // normally work with 0.
                target = (input.u8() & 1) ? kMissingAttachment : announcedSizes.firstKey();
                break;
            default:
                break;
            }
            checkFiles();
        }

        // Every input starts from nothing: its attachments and their files
        // go, and no verification runs on into the next one.
        check(serveUntil([this] { return !isVerifying(); }, 10000));
        // A verification that ended during the wait may have moved a record to its final state
        // after the last check.
        checkFiles();
        for (auto it = announcedSizes.cbegin(); it != announcedSizes.cend(); ++it) {
            // A Delete operation may have removed the record already.
            if (!engine->attachmentEngine()->findAttachmentByAttachmentId(it.key()).isNull()) {
                engine->attachmentEngine()->deleteAttachment(it.key());
            }
            // The file must be gone as soon as the record is, before the event loop runs again,
            // whether the attachment was deleted here or by a request.
            check(!QFileInfo::exists(store->attachmentFilePath(it.key())));
        }
        announcedSizes.clear();
        // Lets the deletions left behind run now, so that they do not fall into the next input.
        serveEvents();
    }

    AttachmentFileStorage *store = nullptr;
    std::unique_ptr<QTcpSocket> client;
    QPointer<TcpConnection> connection;
    // Filled by the callback given to connect and emptied by send, before and after each request.
    std::vector<QSharedPointer<NetworkMessage>> sent;
    qint64 textMessageId = 0;
    qint32 lastRequestId = 0;
    // Every attachment the input made, with the size it announced.
    QMap<qint64, qint64> announcedSizes;
};

void writeSeed(const QString &dir, const QString &name, const QByteArray &input)
{
    QFile file(dir + QLatin1Char('/') + name);
    check(file.open(QIODevice::WriteOnly));
    file.write(input);
}

void writeSeeds(const QString &dir)
{
    QDir().mkpath(dir);
    // Builds an upload in pattern chunks, the last one cut to what is left: 3000 by 1000 appends
    // at 0, 1000 and 2000. The chunk size must not be 0, or the loop would not end, and the size
    // must be at least 3 for the read near the end.
    const auto upload = [](quint16 size, quint8 checksumMode, quint16 chunk) {
        InputWriter input;
        input.u16(size);
        input.u8(SetState).u8(AttachmentState::ChecksumCalculationOnClientSideInProgress);
        input.u8(SetChecksum).u8(checksumMode);
        for (int offset = 0; offset < size; offset += chunk) {
            input.u8(Append).u8(0).u16(quint16(qMin<int>(chunk, size - offset))).u8(0);
            input.u8(FileInfo);
        }
        input.u8(AwaitVerification);
        input.u8(Read).u8(0).u16(0).u8(0).u16(1000);
        // Asks for 100 bytes where 3 are left.
        input.u8(Read).u8(0).u16(size - 3).u8(0).u16(100);
        // A negative offset together with a negative length.
        input.u8(Read).u8(1).i64(-1).u8(1).u32(0x80000000u);
        // The lambda's deduced return type is a value, so the bytes are copied out before the
        // writer goes.
        return input.bytes();
    };
    writeSeed(dir, QStringLiteral("upload_verified"), upload(3000, 0, 1000));
    writeSeed(dir, QStringLiteral("upload_mismatch"), upload(1500, 1, 700));
    {
        InputWriter input;
        input.u16(100);
        input.u8(SetChecksum).u8(0);
        // The file is still empty, so this append starts at offset 5 and would leave a gap; the
        // next one brings 200 bytes for an announced size of 100.
        input.u8(Append).u8(1).u8(5).u16(50).u8(0);
        input.u8(Append).u8(0).u16(200).u8(0);
        input.u8(SetState).u8(AttachmentState::ReadyForDownloadFromServerToClient);
        input.u8(SetState).u8(3);
        input.u8(SetThumbnail).u8(8).u32(0x474e5089).u32(0x0a1a0a0d);
        input.u8(Thumbnail);
        input.u8(Rename).u8(6).u32(0x20616120).u16(0x2020);
        input.u8(Lists).u8(1).u8(2);
        input.u8(Delete);
        // Delete does not change the target, so this read asks for the attachment just deleted.
        input.u8(Read).u8(0).u16(0).u8(0).u16(10);
        writeSeed(dir, QStringLiteral("refusals_and_delete"), input.bytes());
    }
    {
        InputWriter input;
        input.u16(10);
        input.u8(Create).u16(20).u8(1);
        input.u8(SetChecksum).u8(0);
        input.u8(Append).u8(0).u16(20).u8(0);
        // Goes back from the attachment made by Create to the first one, which then gets its own
        // checksum and bytes.
        input.u8(Retarget).u8(0);
        input.u8(SetChecksum).u8(0);
        input.u8(Append).u8(0).u16(10).u8(0);
        input.u8(Delete);
        input.u8(AwaitVerification);
        input.u8(Lists).u8(3).i64(0).i64(1000000);
        writeSeed(dir, QStringLiteral("two_attachments"), input.bytes());
    }
}

// Made once and kept to the end of the process; the global pointer also keeps it reachable for the
// leak checker.
Harness *g_harness = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Does not return when only the seeds are to be written.
    g_harness = server_fuzz::startHarness<Harness>(&writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    InputReader input(data, size);
    g_harness->run(input);
    return 0;
}
