#include <gtest/gtest.h>

#include <memory>

#include "AttachmentChunkResponse.h"
#include "LogCapture.h"
#include "NetworkMessage.h"
#include "Room.h"
#include "RoomsByRoomIdsResponse.h"
#include "ServerErrorEvent.h"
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
    const qsizetype overhead = ServerErrorEvent(QString()).toByteArray().size();
    return ServerErrorEvent(QString(dataBytes - overhead, QLatin1Char('e')));
}

std::unique_ptr<NetworkMessage> messageIn(const QByteArray &frame)
{
    QByteArray buffer = frame;
    const DataFrame read = DataFrame::readFrom(&buffer);
    EXPECT_FALSE(read.isNull());
    EXPECT_TRUE(buffer.isEmpty());
    return std::unique_ptr<NetworkMessage>(NetworkMessage::createFromByteArray(read.data()));
}

TEST(SendableFrameTest, MessagesUpToTheFrameLimitGoAsTheyAre)
{
    for (const int size : {100, kLimit}) {
        SCOPED_TRACE(size);
        const ServerErrorEvent event = eventOfSize(size);
        ASSERT_EQ(event.toByteArray().size(), size);
        LogCapture log;
        const QByteArray frame = sendableFrame(event);
        EXPECT_EQ(frame, DataFrame(event.toByteArray()).toByteArray());
        EXPECT_TRUE(log.messages().isEmpty());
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
    const AttachmentChunkResponse response(42, ResponseError(), 7, 0, QByteArray(kLimit, 'd'));
    LogCapture log;
    const QByteArray frame = sendableFrame(response);
    ASSERT_FALSE(frame.isNull());
    EXPECT_LT(frame.size(), 1000);
    const std::unique_ptr<NetworkMessage> sent = messageIn(frame);
    const auto *error = dynamic_cast<const AttachmentChunkResponse *>(sent.get());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->requestId(), 42);
    EXPECT_EQ(error->error(),
              ResponseError(QStringLiteral("The response is too large to be sent.")));
    EXPECT_TRUE(error->data().isEmpty());
    const QStringList lines = log.messages(QtCriticalMsg);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(
        lines.first().startsWith(QStringLiteral("Cannot send AttachmentChunkResponse of ")));
}

// A response whose class has no error item cannot say that it failed.
TEST(SendableFrameTest, AResponseWithoutAnErrorItemPastTheLimitBecomesAServerError)
{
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
