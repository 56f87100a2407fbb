/*
 * Checks three things about client_server_protocol messages: which requests get an error response,
 * that the attachment move messages stay out of the type lookup, and that clones share their media
 * bytes. Requests arrive as hand-written frames passed through decode, and
 * Response::createErrorResponse turns the decoded request plus an error into the matching response
 * or an empty pointer. LogCapture holds the log lines written while it is in scope, so a test can
 * demand silence or exact messages.
 */
#include <gtest/gtest.h>

#include "EventTestSupport.h"
#include "LogCapture.h"
#include "MoveAttachmentRequest.h"
#include "MoveAttachmentResponse.h"
#include "impl/MessageRegistry.h"

using namespace client_server_protocol;
using namespace event_tests;

namespace {

// Requests, as a client sends them, and the type of the error response the
// core builds for them; 0 for none.
TEST(EventFactoryAndCopyTest, ErrorResponsesOfTheRequests)
{
    struct Case
    {
        const char *name;
        QByteArray frame;
        // In the rows that expect a response, this is the request's code plus one: frame 9f00 is
        // little-endian 159, and its response is 160. Having a response class is not enough to get
        // one here: the key frame wish expects none although
        // KeyFrameForScreenSharingRequiredResponse takes a ResponseError.
        qint16 responseCode;
    };
    const Case cases[] = {
        {"logout", hex("9f00 060b000000"), 160},
        {"end call", hex("d800 060b000000 180200000001ab"), 217},
        {"accept call", hex("da00 060b000000 180200000001ab"), 219},
        {"device token", hex("df00 060b000000 1a03000000746f6b"), 224},
        {"push key", hex("ea00 060b000000 180400000001020304"), 235},
        {"screen frame", hex("f500 060b000000 080300000000000000 1800000000"), 246},
        {"invite", hex("f800 060b000000 080500000000000000 080200000000000000"), 249},
        {"accept invite", hex("fb00 060b000000 080500000000000000 080200000000000000"), 252},
        {"decline invite", hex("fe00 060b000000 080500000000000000 080200000000000000"), 255},
        {"remote control", hex("0501 060b000000 080500000000000000 1200000000"), 262},
        {"video frame", hex("a300 060b000000 1800000000"), 0},
        {"thumbnails", hex("d000 060b000000 1200000000"), 0},
        {"key frame wish", hex("3701 060b000000 080300000000000000 080400000000000000"), 0},
        {"test mail", hex("5501 060b000000 1a00000000"), 0},
    };
    const ResponseError error(ResponseErrorCode::CommonError, QStringLiteral("Denied"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MessagePtr request = decode(c.frame);
        // Must stop the test on failure, because the static_cast to Request below is unchecked and
        // dereferences the pointer.
        ASSERT_TRUE(request && request->isRequest());
        // Created after decoding and anew for each case, so only lines logged by
        // createErrorResponse count.
        LogCapture log;
        const QSharedPointer<Response> response
            = Response::createErrorResponse(static_cast<const Request &>(*request), error);
        EXPECT_TRUE(log.messages().isEmpty());
        if (c.responseCode == 0) {
            EXPECT_FALSE(response);
            continue;
        }
        ASSERT_TRUE(response);
        EXPECT_EQ(response->type().toInt16(), c.responseCode);
        // The response repeats the id of the request; the frames above all carry 0b000000, which
        // is 11.
        EXPECT_EQ(response->requestId(), 11);
        EXPECT_EQ(response->error(), error);
        // The error travels as the error item.
        EXPECT_EQ(response->toByteArray().mid(2).toHex(' '),
                  hex("060b000000 180d000000 0201 1a0600000044656e696564").toHex(' '));
    }
    // This request is built directly because decode gives no object for its frame, as the next
    // test shows.
    LogCapture log;
    EXPECT_FALSE(Response::createErrorResponse(MoveAttachmentRequest(1, 7, 9), error));
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(EventFactoryAndCopyTest, AttachmentMoveIsNoTableType)
{
    LogCapture log;
    // The type code comes first with its low byte leading: 7601 is 0x0176, the 374 in the log
    // line.
    EXPECT_FALSE(decode(hex("7601 0601000000 080700000000000000 080900000000000000")));
    EXPECT_EQ(log.messages(),
              (QStringList {QStringLiteral("Unexpected value: 374"),
                            QStringLiteral("NetworkMessageType::Unknown is unexpected")}));
    // Without this the two lines about 374 would still be in the list and the next comparison
    // would fail.
    log.clear();
    EXPECT_FALSE(decode(hex("7701 0601000000 1800000000")));
    EXPECT_EQ(log.messages(),
              (QStringList {QStringLiteral("Unexpected value: 375"),
                            QStringLiteral("NetworkMessageType::Unknown is unexpected")}));
    // The classes themselves read and write their payloads.
    const MoveAttachmentRequest read = readPayload<MoveAttachmentRequest>(
        hex("7601 0601000000 080700000000000000 080900000000000000"));
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.requestId(), 1);
    EXPECT_EQ(read.attachmentIdToBeMoved(), 7);
    EXPECT_EQ(read.textMessageIdToMoveInto(), 9);
}

// Copies made for each receiving connection share the media bytes.
TEST(EventFactoryAndCopyTest, ClonesShareFrameBytes)
{
    // QByteArray copies share one buffer until one of them is modified, so equal constData()
    // pointers prove that no bytes were copied. EXPECT_EQ compares the addresses here, not the
    // text.
    const QByteArray frame(65536, 'f');
    const SvcVideoFrame svcFrame(3, false,
                                 {SvcVideoFrameLayer(QSize(16, 8), 0, QByteArray(16384, 'a')),
                                  SvcVideoFrameLayer(QSize(32, 16), 1, QByteArray(16384, 'b'))},
                                 QSize(32, 16));

    const AudioFrameEvent audio(2, 1, frame);
    const SendScreenVideoFrameRequest screenRequest(1, 3, frame);
    const ScreenVideoFrameEvent screenEvent(3, 2, frame);
    const SvcVideoFrameEvent svcEvent(5, 2, svcFrame);

    const MessagePtr audioCopy(audio.clone());
    const MessagePtr screenRequestCopy(screenRequest.clone());
    const MessagePtr screenEventCopy(screenEvent.clone());
    const MessagePtr svcCopy(svcEvent.clone());
    ASSERT_TRUE(audioCopy && screenRequestCopy && screenEventCopy && svcCopy);

    EXPECT_EQ(static_cast<const AudioFrameEvent &>(*audioCopy).serializedAudioFrame().constData(),
              frame.constData());
    EXPECT_EQ(static_cast<const SendScreenVideoFrameRequest &>(*screenRequestCopy)
                  .screenVideoFrameData()
                  .constData(),
              frame.constData());
    EXPECT_EQ(static_cast<const ScreenVideoFrameEvent &>(*screenEventCopy)
                  .screenVideoFrameData()
                  .constData(),
              frame.constData());
    const SvcVideoFrame &copiedFrame
        = static_cast<const SvcVideoFrameEvent &>(*svcCopy).svcVideoFrame();
    // Stops before at(i) could be called with an index outside the list.
    ASSERT_EQ(copiedFrame.layers().size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(copiedFrame.layers().at(i).data().constData(),
                  svcFrame.layers().at(i).data().constData());
    }
}

} // namespace
