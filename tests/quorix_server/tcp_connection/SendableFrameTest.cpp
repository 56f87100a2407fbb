/*
 * Checks what sendableFrame() makes of a message on either side of the frame's data limit. A
 * message that fits must come back as the exact frame of its bytes, with no warning or critical
 * line logged. Past the limit an event is dropped, a response becomes an error answer of its own
 * class, and a response that has no place for an error becomes a ServerErrorEvent. The tests build
 * messages of a known size and decode the resulting frames to see what a client would receive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AttachmentChunkResponse.h"
#include "LogCapture.h"
#include "NetworkMessage.h"
#include "Room.h"
#include "RoomsByRoomIdsResponse.h"
#include "ServerErrorEvent.h"
#include "TextMessage.h"
#include "TextMessageCreatedEvent.h"
#include "TextMessageProperties.h"
#include "UserToRoomRelationList.h"
#include "impl/SendableFrame.h"
#include "serialization/DataFrame.h"

using namespace client_server_protocol;
using tcp_connection_impl::sendableFrame;

namespace {

constexpr int kLimit = DataFrame::kDefaultMaxDataLength;

// An event whose data is exactly that many bytes.
ServerErrorEvent eventOfSize(int dataBytes)
{
    // An event without text shows how many bytes the message adds around it; the rest is filled
    // with 'e', one byte each. With an overhead of 7 bytes, a size of 100 takes 93 letters. Sizes
    // below the overhead cannot be reached.
    const qsizetype overhead = ServerErrorEvent(QString()).toByteArray().size();
    return ServerErrorEvent(QString(dataBytes - overhead, QLatin1Char('e')));
}

// Decodes the single message a frame must hold and hands it to the caller, who owns it. Callers
// check the result for null before they use it.
std::unique_ptr<NetworkMessage> messageIn(const QByteArray &frame)
{
    // readFrom() takes the bytes it reads out of the buffer, hence the copy. Bytes left over would
    // mean the frame has something after its end.
    QByteArray buffer = frame;
    const DataFrame read = DataFrame::readFrom(&buffer);
    EXPECT_FALSE(read.isNull());
    EXPECT_TRUE(buffer.isEmpty());
    return std::unique_ptr<NetworkMessage>(NetworkMessage::createFromByteArray(read.data()));
}

TEST(SendableFrameTest, MessagesUpToTheFrameLimitGoAsTheyAre)
{
    // The limit itself still fits: exactly 8388608 bytes go out unchanged.
    for (const int size : {100, kLimit}) {
        SCOPED_TRACE(size);
        const ServerErrorEvent event = eventOfSize(size);
        ASSERT_EQ(event.toByteArray().size(), size);
        LogCapture log;
        const QByteArray frame = sendableFrame(event);
        EXPECT_EQ(frame, DataFrame(event.toByteArray()).toByteArray());
        // Socket threads of earlier tests may still log their debug lines.
        EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
        EXPECT_TRUE(log.messages(QtWarningMsg).isEmpty());
    }
}

// The frame is written in one go; it must be the frame of the message's
// bytes, whatever the message, down to the checksum.
TEST(SendableFrameTest, FramesAreTheFramesOfTheMessagesBytes)
{
    TextMessageProperties properties;
    properties.textMessageReadTimestamps().insert(7, 1700000000123);
    properties.textMessageReadTimestamps().insert(8, 1700000000456);
    // Several of these letters take more than one byte in UTF-8, so a length counted in characters
    // would not match the bytes written.
    const QString text = QStringLiteral("Grüße, 日本語: ") + QString(3000, QLatin1Char('x'));
    const TextMessage message(101, 7, 3, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                              text, properties, 1700000000000, 1700000000001);
    RoomList rooms;
    rooms.append(Room(10, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1, 2));
    // Shared pointers, because the elements of an initializer list are copied. The sizes run from
    // an event without text to 70000 bytes of data, more than a 16-bit length can express.
    const std::vector<std::shared_ptr<NetworkMessage>> messages {
        std::make_shared<ServerErrorEvent>(QString()),
        std::make_shared<ServerErrorEvent>(QStringLiteral("ä")),
        std::make_shared<TextMessageCreatedEvent>(message),
        std::make_shared<TextMessageCreatedEvent>(
            TextMessage(102, 7, 3, 101, TextMessageType::Regular, TextMarkupType::TextPlain,
                        QString(), TextMessageProperties(), 1, 1)),
        std::make_shared<RoomsByRoomIdsResponse>(42, rooms, UserToRoomRelationList()),
        std::make_shared<AttachmentChunkResponse>(43, ResponseError(), 7, 0,
                                                  QByteArray(70000, 'd')),
    };
    for (const auto &sent : messages) {
        SCOPED_TRACE(sent->type().name().toStdString());
        LogCapture log;
        const QByteArray frame = sendableFrame(*sent);
        EXPECT_EQ(frame, DataFrame(sent->toByteArray()).toByteArray());
        const std::unique_ptr<NetworkMessage> read = messageIn(frame);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->toByteArray(), sent->toByteArray());
        // Socket threads of earlier tests may still log their debug lines.
        EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
        EXPECT_TRUE(log.messages(QtWarningMsg).isEmpty());
    }
}

TEST(SendableFrameTest, AnEventPastTheLimitIsDroppedWithACriticalLine)
{
    const ServerErrorEvent event = eventOfSize(kLimit + 1);
    LogCapture log;
    EXPECT_TRUE(sendableFrame(event).isNull());
    EXPECT_EQ(log.messages(QtCriticalMsg),
              QStringList {QStringLiteral("Cannot send ServerErrorEvent of 8388609 bytes, more "
                                          "than the frame limit of 8388608 bytes.")});
}

TEST(SendableFrameTest, AResponsePastTheLimitBecomesTheErrorAnswerOfItsRequest)
{
    // The data alone fills the limit, so the fields around it push the response past it.
    const AttachmentChunkResponse response(42, ResponseError(), 7, 0, QByteArray(kLimit, 'd'));
    LogCapture log;
    const QByteArray frame = sendableFrame(response);
    ASSERT_FALSE(frame.isNull());
    EXPECT_LT(frame.size(), 1000);
    const std::unique_ptr<NetworkMessage> sent = messageIn(frame);
    // The cast gives null for a message of another class and for a null message alike, so the
    // assertion below covers both.
    const auto *error = dynamic_cast<const AttachmentChunkResponse *>(sent.get());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->requestId(), 42);
    EXPECT_EQ(error->error(),
              ResponseError(QStringLiteral("The response is too large to be sent.")));
    EXPECT_TRUE(error->data().isEmpty());
    const QStringList lines = log.messages(QtCriticalMsg);
    ASSERT_EQ(lines.size(), 1);
    // Just the start is compared, since the size that follows depends on how the response's other
    // fields are written.
    EXPECT_TRUE(
        lines.first().startsWith(QStringLiteral("Cannot send AttachmentChunkResponse of ")));
}

// A response whose class has no error item cannot say that it failed.
TEST(SendableFrameTest, AResponseWithoutAnErrorItemPastTheLimitBecomesAServerError)
{
    // Two names of 5000000 letters pass the limit of 8388608 bytes together. The bulk sits in the
    // rooms, which an answer of this class could not replace by an error.
    const QString name(5000000, QLatin1Char('n'));
    RoomList rooms;
    rooms.append(Room(10, RoomType::Public, name, RoomProperties(), 1, 2));
    rooms.append(Room(11, RoomType::Public, name, RoomProperties(), 1, 2));
    const RoomsByRoomIdsResponse response(42, rooms, UserToRoomRelationList());
    ASSERT_GT(response.toByteArray().size(), kLimit);
    LogCapture log;
    const QByteArray frame = sendableFrame(response);
    ASSERT_FALSE(frame.isNull());
    const std::unique_ptr<NetworkMessage> sent = messageIn(frame);
    const auto *event = dynamic_cast<const ServerErrorEvent *>(sent.get());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->explanation(), QStringLiteral("The response is too large to be sent."));
    ASSERT_EQ(log.messages(QtCriticalMsg).size(), 1);
}

} // namespace
