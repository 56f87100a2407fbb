/*
 * Checks that secrets stay out of what response messages show, and that a failed request gets the
 * right error response. The secrets tests build messages around a marker value, pass them through
 * writing, decoding and logging, and search the resulting texts for it. The factory test runs a
 * table of requests through Response::createErrorResponse, then copies and decodes what comes
 * back. A LogCapture is set up before each decode or factory call, so that the lines logged there
 * can be checked too.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../MessageChecks.h"
#include "../ProtocolTestPrinters.h"
#include "AppendAttachmentChunkRequest.h"
#include "AttachmentChunkRequest.h"
#include "AttachmentFileInfoRequest.h"
#include "AttachmentThumbnailRequest.h"
#include "CreateUserResponse.h"
#include "LogCapture.h"
#include "PresenceStatusesRequest.h"
#include "RenewWebApiAccessTokenResponse.h"
#include "SearchUserRequest.h"
#include "SetAttachmentFileChecksumRequest.h"
#include "SetAttachmentThumbnailRequest.h"
#include "SetUserIntercomSummaryRequest.h"
#include "SetUserPictureRequest.h"
#include "UpdateAttachmentStateRequest.h"
#include "UsersByUserIdsResponse.h"

using namespace client_server_protocol;

namespace {

// The token in every form a text could show it: as it is, in hex (both
// cases, with and without blanks) and as the list text's numbers.
QStringList tokenForms(const QByteArray &token)
{
    QStringList forms = message_checks::secretForms(token);
    // The token is plain ASCII, so fromLatin1 keeps it character for character.
    forms << QString::fromLatin1(token) << QString::fromLatin1(token.toHex().toUpper());
    return forms;
}

TEST(ResponseSecretsTest, WebApiTokenNeverShows)
{
    const QByteArray token("Tk7-marker-9qZ!x");
    const QStringList forms = tokenForms(token);
    const RenewWebApiAccessTokenResponse response(4, token);
    message_checks::expectNoSecret(response.toString(), forms);
    const QByteArray bytes = response.toByteArray();

    // The valid message and payloads that fail around the token.
    QList<QByteArray> inputs {bytes};
    // Items follow the two type bytes, each with its tag in front, so index 2 is the request id's
    // tag. The new tag has the same width, which leaves the token where it was: the type check has
    // to refuse this input.
    QByteArray requestIdRetagged = bytes;
    requestIdRetagged[2] = char(ArgList::ValueType::UInt32);
    inputs << requestIdRetagged;
    // Two type bytes, the id's tag and its four bytes put the token's tag at index 7. Byte arrays
    // and strings are both written as a length and bytes, so the token still parses, now as
    // readable text.
    QByteArray tokenAsString = bytes;
    tokenAsString[7] = char(ArgList::ValueType::String);
    inputs << tokenAsString;
    // The cut leaves the last item shorter than its stated length.
    inputs << bytes.left(bytes.size() - 3);
    // Here the id 4 is an Int64, tag 08 and eight bytes; mid(7) appends the token item unchanged.
    inputs << QByteArray::fromHex("f400 0804000000 00000000") + bytes.mid(7);
    for (const QByteArray &input : inputs) {
        SCOPED_TRACE(input.toHex().toStdString());
        LogCapture log;
        std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(input));
        if (message) {
            message_checks::expectNoSecret(message->toString(), forms);
        }
        for (const QString &line : log.messages()) {
            message_checks::expectNoSecret(line, forms);
        }
        // A refusal must also be logged: with no line captured, the search above would have
        // nothing to look through.
        if (input != bytes) {
            EXPECT_FALSE(message);
            EXPECT_FALSE(log.messages().isEmpty());
        }
    }
}

// Users leave with an empty hash item: neither the bytes nor the texts of
// the responses that carry them show a stored hash.
TEST(ResponseSecretsTest, UserResponsesCarryNoPasswordHash)
{
    const QString hash = User::passwordHash(QStringLiteral("Pw-marker-771"));
    // The user holds a real hash, so its absence below is the work of the messages and not of an
    // empty user.
    const User user(12, QStringLiteral("ann"), hash, UserStatus(), false, UserProperties(), 1, 2);
    const CreateUserResponse created(1, ResponseError(), user);
    const UsersByUserIdsResponse found(2, UserList {user});
    const QStringList forms {hash, QString::fromLatin1(hash.toUtf8().toHex())};
    // The casts give the braced list one element type; with two different pointer types it could
    // not be deduced.
    for (const NetworkMessage *message : {static_cast<const NetworkMessage *>(&created),
                                          static_cast<const NetworkMessage *>(&found)}) {
        SCOPED_TRACE(message->type().name().toStdString());
        message_checks::expectNoSecret(message->toString(), forms);
        const QByteArray bytes = message->toByteArray();
        EXPECT_FALSE(bytes.contains(hash.toUtf8()));
        LogCapture log;
        std::unique_ptr<NetworkMessage> decoded(NetworkMessage::createFromByteArray(bytes));
        // The emptied hash item must still be readable, so decoding succeeds and logs nothing.
        ASSERT_TRUE(decoded);
        EXPECT_TRUE(log.messages().isEmpty());
        message_checks::expectNoSecret(decoded->toString(), forms);
    }
}

struct FactoryCase
{
    std::shared_ptr<Request> request;
    // 0: no error response.
    qint16 responseCode;
};

// Answered requests get their response class with the request's id and the
// error; the others get nothing, silently.
TEST(ResponseFactoryTest, ErrorResponsesOfTheseRequests)
{
    // Request ids run from 71 to 81 without repeats, so an answer carrying another row's id would
    // fail. 75 appears twice with different meanings: the response type of the first row and the
    // request id of the fifth.
    const FactoryCase cases[] = {
        {std::make_shared<UpdateAttachmentStateRequest>(
             71, 5, AttachmentState(AttachmentState::UploadFromClientToServerInProgress)),
         75},
        {std::make_shared<SetAttachmentThumbnailRequest>(72, 5, QByteArray("png")), 138},
        {std::make_shared<SetAttachmentFileChecksumRequest>(73, 5, QByteArray("sum")), 267},
        {std::make_shared<SetUserPictureRequest>(74, 5, QByteArray("jpg"), UserPictureProperties()),
         177},
        {std::make_shared<SetUserIntercomSummaryRequest>(
             75, QVector<qint64> {1}, QVector<qint64> {}, QVector<qint64> {}, QVector<qint64> {}),
         273},
        {std::make_shared<PresenceStatusesRequest>(76), 0},
        {std::make_shared<AppendAttachmentChunkRequest>(77, 5, 0, QByteArray("x")), 0},
        {std::make_shared<AttachmentChunkRequest>(78, 5, 0), 0},
        {std::make_shared<AttachmentFileInfoRequest>(79, 5), 0},
        {std::make_shared<AttachmentThumbnailRequest>(80, 5), 0},
        {std::make_shared<SearchUserRequest>(81, QStringLiteral("a")), 0},
    };
    const ResponseError error(ResponseErrorCode::ServerError, QStringLiteral("Busy"));
    for (const FactoryCase &c : cases) {
        SCOPED_TRACE(c.request->type().name().toStdString());
        LogCapture log;
        const QSharedPointer<Response> response = Response::createErrorResponse(*c.request, error);
        // Checked before the decode further down, because decoding type 75 logs an unhandled case
        // into this same capture.
        EXPECT_TRUE(log.messages().isEmpty());
        if (c.responseCode == 0) {
            EXPECT_FALSE(response);
            continue;
        }
        ASSERT_TRUE(response);
        EXPECT_EQ(response->type().value(), c.responseCode);
        EXPECT_EQ(response->requestId(), c.request->requestId());
        EXPECT_EQ(response->error(), error);
        std::unique_ptr<NetworkMessage> copy(response->clone());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->toByteArray(), response->toByteArray());
        EXPECT_EQ(copy->toString(), response->toString());
        std::unique_ptr<NetworkMessage> decoded(
            NetworkMessage::createFromByteArray(response->toByteArray()));
        // The state change answer is written, copied, and never read.
        EXPECT_EQ(bool(decoded), c.responseCode != 75);
        if (decoded) {
            EXPECT_EQ(decoded->toString(), response->toString());
        }
    }
}

} // namespace
