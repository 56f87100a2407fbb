/*
 * Checks how ResponseError turns into bytes, how it is read back, and how it and its codes print.
 * The tests build input as raw hex or with ArgList, then compare code, text and log lines. An
 * error travels as an Int8 code followed by a string, while no error travels as an empty array.
 * Reading reports trouble through the returned value and the log: bytes it cannot use come back as
 * CommonError.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ProtocolTestPrinters.h"
#include "ResponseError.h"
#include "serialization/ArgList.h"

using client_server_protocol::ResponseError;
using client_server_protocol::ResponseErrorCode;

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

TEST(ResponseErrorTest, ByteForm)
{
    struct Case
    {
        const char *name;
        ResponseError error;
        QByteArray bytes;
    };
    // 02 01 is an Int8 holding 1, CommonError; 1a is the string tag, 03000000 the little-endian
    // length 3 and 616263 the text "abc". An empty text still writes its tag and a zero length.
    const Case cases[] = {
        {"no error", ResponseError(), QByteArray()},
        {"no error keeps no text", ResponseError(ResponseErrorCode::NoError, "lost"), QByteArray()},
        {"common error", ResponseError(QStringLiteral("abc")), hex("02011a03000000616263")},
        {"server error, empty text", ResponseError(ResponseErrorCode::ServerError, QString()),
         hex("02031a00000000")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.error.toByteArray().toHex(), c.bytes.toHex());
    }
}

TEST(ResponseErrorTest, FromByteArray)
{
    // 7 lies outside the codes 0 to 3, so it falls back to CommonError while the text survives.
    ArgList sevenAndText;
    sevenAndText.addInt8(7);
    sevenAndText.addString("seven");
    ArgList zeroAndText;
    zeroAndText.addInt8(0);
    zeroAndText.addString("kept");
    ArgList codeOnly;
    // 2 alone would be ClientError, yet with no text after it the result is CommonError: the code
    // already read is dropped.
    codeOnly.addInt8(2);
    ArgList surplus = sevenAndText;
    surplus.addBool(true);

    struct Case
    {
        const char *name;
        QByteArray bytes;
        ResponseErrorCode code;
        const char *text;
        QStringList logs;
    };
    const Case cases[] = {
        {"empty", QByteArray(), ResponseErrorCode::NoError, "", {}},
        {"common error", hex("02011a03000000616263"), ResponseErrorCode::CommonError, "abc", {}},
        {"unknown code",
         sevenAndText.toByteArray(),
         ResponseErrorCode::CommonError,
         "seven",
         {"Unexpected value: 7"}},
        {"zero code keeps the text",
         zeroAndText.toByteArray(),
         ResponseErrorCode::NoError,
         "kept",
         {}},
        {"surplus items ignored",
         surplus.toByteArray(),
         ResponseErrorCode::CommonError,
         "seven",
         {"Unexpected value: 7"}},
        // Bytes that are there but unreadable are a failure, never a success.
        {"no list",
         hex("ff"),
         ResponseErrorCode::CommonError,
         "",
         {"Invalid serializedResponseError"}},
        {"code without text",
         codeOnly.toByteArray(),
         ResponseErrorCode::CommonError,
         "",
         {"\"Wrong args; it=ArgReader[m_args=ArgList[Int8:2]nullptr, m_nextIndex=1, "
          "m_errorText=Cannot read QString by index 1]\""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const ResponseError error = ResponseError::fromByteArray(c.bytes);
        EXPECT_EQ(error.errorCode(), c.code);
        EXPECT_EQ(error.errorText(), QString::fromUtf8(c.text));
        // The whole list is compared, so an empty logs field demands silence.
        EXPECT_EQ(log.messages(), c.logs);
    }
}

TEST(ResponseErrorTest, DebugTextAndCodeNames)
{
    EXPECT_EQ(ResponseError().toString(),
              "ResponseError[m_errorCode.name()=NoError, m_errorText=]");
    EXPECT_EQ(ResponseError(ResponseErrorCode::ClientError, "x").toString(),
              "ResponseError[m_errorCode.name()=ClientError, m_errorText=x]");
    const char *names[] = {"NoError", "CommonError", "ClientError", "ServerError"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ResponseErrorCode::fromInt(i).name(), QLatin1String(names[i]));
    }
    // Capture starts after the name loop, and the two logging calls below must keep their order,
    // as the messages are compared in sequence.
    LogCapture log;
    EXPECT_EQ(ResponseErrorCode(ResponseErrorCode::Value(9)).name(), "9");
    EXPECT_EQ(ResponseErrorCode::fromInt(-1), ResponseErrorCode::CommonError);
    EXPECT_EQ(log.messages(), (QStringList {"Unexpected m_value: \"9\"", "Unexpected value: -1"}));
}

} // namespace
