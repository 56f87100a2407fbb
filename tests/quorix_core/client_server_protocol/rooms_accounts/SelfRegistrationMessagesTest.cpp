/*
 * Pins the messages of self sign-up: the requirements and options, the name check, the mailed code
 * and the registration itself. Golden rows fix the bytes both ways, and departure rows cover
 * outcome numbers outside the known set and payloads with missing or extra items. A further test
 * follows an unknown outcome from reading to writing, where its number changes. The last test
 * sends a password and codes through checkSecretsHidden, since the messages holding them may show
 * no more than their size.
 */
#include <gtest/gtest.h>

#include "CheckEmailAddressVerificationCodeRequest.h"
#include "IsUserNameAvailableRequest.h"
#include "MessageRows.h"
#include "SendEmailAddressVerificationCodeRequest.h"
#include "SetUserSelfRegistrationOptionsRequest.h"
#include "UserSelfRegistrationOptionsRequest.h"
#include "UserSelfRegistrationOptionsResponse.h"
#include "UserSelfRegistrationRequest.h"
#include "UserSelfRegistrationRequirementsRequest.h"

using namespace client_server_protocol;
using namespace message_rows;

namespace {

// Not every response here carries an error item. The requirements, mail, code check and
// registration answers have none, so this text is absent from their rows.
const QString kNoError
    = QStringLiteral("error()=ResponseError[m_errorCode.name()=NoError, m_errorText=]");
// A complete string item for kCode: tag 1a, length 10000000 (16, little-endian) and the 16
// characters as bytes. It must change together with kCode, as the golden rows set one against the
// other.
const char kCodeHex[] = "1a 10000000 30313233343536373839414243444546";
const QString kCode = QStringLiteral("0123456789ABCDEF");

// Outcomes travel as an Int8 item: 02 03 is InvalidPassword in the registration answer, 02 06
// EmailSendingError in the mail answer. Password and code appear in the bytes in full, but in the
// text as sizes, such as m_password.size()=10 for "Pw-secret1". Rows that hold the code join two
// byte arrays, so that kCodeHex is written once.
TEST(SelfRegistrationMessagesTest, GoldenRows)
{
    // The options travel as a nested record of two Bool items, four bytes in all: 01 01 01 01
    // here.
    const UserSelfRegistrationOptions open(true, true);
    // Unequal flags show their order: this gives 01 00 01 01, so swapping the two would break the
    // row.
    const UserSelfRegistrationOptions verifying(false, true);
    checkGolden({
        golden(UserSelfRegistrationRequirementsRequest(1), "5c01 06 01000000",
               QStringLiteral("UserSelfRegistrationRequirementsRequest[requestId()=1]")),
        golden(UserSelfRegistrationRequirementsResponse(1, true, false),
               "5d01 06 01000000 01 01 01 00",
               QStringLiteral("UserSelfRegistrationRequirementsResponse[requestId()=1, "
                              "m_isUserSelfRegistrationEnabled=true, "
                              "m_isEmailVerificationRequired=false]")),
        golden(IsUserNameAvailableRequest(2, QStringLiteral("ann")),
               "d400 06 02000000 1a 03000000 616e6e",
               QStringLiteral("IsUserNameAvailableRequest[m_userName=ann]")),
        golden(IsUserNameAvailableResponse(2, true), "d500 06 02000000 01 01",
               QStringLiteral("IsUserNameAvailableResponse[requestId()=2, %1, "
                              "m_isUserNameAvailable=true]")
                   .arg(kNoError)),
        golden(SendEmailAddressVerificationCodeRequest(3, QStringLiteral("ann"),
                                                       QStringLiteral("a@b.c")),
               "6001 06 03000000 1a 03000000 616e6e 1a 05000000 6140622e63",
               QStringLiteral("SendEmailAddressVerificationCodeRequest[requestId()=3, "
                              "m_userName=ann, m_emailAddress=a@b.c]")),
        golden(
            SendEmailAddressVerificationCodeResponse(
                3, SendEmailAddressVerificationCodeError::EmailSendingError,
                QStringLiteral("SmtpClient::ErrorCode: 2")),
            "6101 06 03000000 02 06 1a 18000000 536d7470436c69656e743a3a4572726f72436f64653a2032",
            QStringLiteral("SendEmailAddressVerificationCodeResponse[requestId()=3, "
                           "m_sendEmailAddressVerificationCodeError.name()=EmailSendingError, "
                           "m_errorString=SmtpClient::ErrorCode: 2]")),
        golden(SendEmailAddressVerificationCodeResponse(
                   4, SendEmailAddressVerificationCodeError::TimedOut, QString()),
               "6101 06 04000000 02 07 1a 00000000",
               QStringLiteral("SendEmailAddressVerificationCodeResponse[requestId()=4, "
                              "m_sendEmailAddressVerificationCodeError.name()=TimedOut, "
                              "m_errorString=]")),
        golden(CheckEmailAddressVerificationCodeRequest(5, QStringLiteral("ann"),
                                                        QStringLiteral("a@b.c"), kCode),
               hexBytes("6201 06 05000000 1a 03000000 616e6e 1a 05000000 6140622e63")
                   + hexBytes(kCodeHex),
               QStringLiteral("CheckEmailAddressVerificationCodeRequest[requestId()=5, "
                              "m_userName=ann, m_emailAddress=a@b.c, "
                              "m_verificationCode.size()=16]")),
        golden(CheckEmailAddressVerificationCodeResponse(5, true), "6301 06 05000000 01 01",
               QStringLiteral("CheckEmailAddressVerificationCodeResponse[requestId()=5, "
                              "m_isVerificationCodeValid=true]")),
        golden(UserSelfRegistrationRequest(6, QStringLiteral("ann"), QStringLiteral("Pw-secret1"),
                                           QStringLiteral("a@b.c"), kCode),
               hexBytes("5e01 06 06000000 1a 03000000 616e6e 1a 0a000000 50772d73656372657431 "
                        "1a 05000000 6140622e63")
                   + hexBytes(kCodeHex),
               QStringLiteral("UserSelfRegistrationRequest[requestId()=6, m_userName=ann, "
                              "m_password.size()=10, m_emailAddress=a@b.c, "
                              "m_verificationCode.size()=16]")),
        golden(UserSelfRegistrationResponse(6, UserSelfRegistrationError::InvalidPassword),
               "5f01 06 06000000 02 03",
               QStringLiteral("UserSelfRegistrationResponse[requestId()=6, "
                              "m_userSelfRegistrationError.name()=InvalidPassword]")),
        golden(UserSelfRegistrationOptionsRequest(7), "5701 06 07000000",
               QStringLiteral("UserSelfRegistrationOptionsRequest[requestId()=7]")),
        golden(UserSelfRegistrationOptionsResponse(7, ResponseError(), open),
               "5801 06 07000000 18 00000000 18 04000000 01 01 01 01",
               QStringLiteral("UserSelfRegistrationOptionsResponse[requestId()=7, %1, "
                              "m_userSelfRegistrationOptions=%2]")
                   .arg(kNoError, open.toString())),
        golden(SetUserSelfRegistrationOptionsRequest(8, verifying),
               "5901 06 08000000 18 04000000 01 00 01 01",
               QStringLiteral("SetUserSelfRegistrationOptionsRequest[requestId()=8, "
                              "m_userSelfRegistrationOptions=%1]")
                   .arg(verifying.toString())),
        golden(SetUserSelfRegistrationOptionsResponse(8, ResponseError()),
               "5a01 06 08000000 18 00000000",
               QStringLiteral("SetUserSelfRegistrationOptionsResponse[requestId()=8, %1]")
                   .arg(kNoError)),
    });
}

// An outcome number with no name does not fail the decode: it becomes UnspecifiedError and leaves
// one log line. The number is signed, so the byte ff is reported as -1. Missing items do fail the
// decode, with the items listed in the first line and the class named in the second.
TEST(SelfRegistrationMessagesTest, OutcomesOutsideTheirTablesAndMissingItems)
{
    // Shared by the rows for 9 and -1: once read, the two messages look the same, and the log line
    // alone keeps the number that was sent.
    const QString unspecified
        = QStringLiteral("UserSelfRegistrationResponse[requestId()=6, "
                         "m_userSelfRegistrationError.name()=UnspecifiedError]");
    // Some rows lie close together but end differently. Empty option bytes still give a message,
    // whose options are null, and the nested record's failed read leaves the one log line; leaving
    // the options item out altogether gives no message. An extra item after the code answer is
    // ignored and the flag is still read, while an error item put before the flags of the
    // requirements answer shifts them out of place and is refused.
    checkDepartures({
        {"registration error 9",
         &decodeWithDecoder,
         "5f01 06 06000000 02 09",
         unspecified,
         {"Unhandled case: 9"}},
        {"registration error -1",
         &decodeWithDecoder,
         "5f01 06 06000000 02 ff",
         unspecified,
         {"Unhandled case: -1"}},
        {"mail error 9",
         &decodeWithDecoder,
         "6101 06 04000000 02 09 1a 00000000",
         QStringLiteral("SendEmailAddressVerificationCodeResponse[requestId()=4, "
                        "m_sendEmailAddressVerificationCodeError.name()=UnspecifiedError, "
                        "m_errorString=]"),
         {"Unhandled case: 9"}},
        {"name check of the request id alone",
         &decodeWithDecoder,
         "d400 06 01000000",
         {},
         {R"(Wrong args: "ArgList[Int32:1]")",
          "Cannot create IsUserNameAvailableRequest from QByteArray"}},
        {"requirements of the request id alone",
         &decodeWithDecoder,
         "5c01 06 01000000",
         QStringLiteral("UserSelfRegistrationRequirementsRequest[requestId()=1]"),
         {}},
        {"requirements answer with an error item",
         &decodeWithDecoder,
         "5d01 06 01000000 18 00000000 01 01 01 00",
         {},
         {R"(Wrong args: "ArgList[Int32:1, ByteArray(0)[], Bool:true, Bool:false]")",
          "Cannot create UserSelfRegistrationRequirementsResponse from QByteArray"}},
        {"options of empty bytes",
         &decodeWithDecoder,
         "5901 06 08000000 18 00000000",
         QStringLiteral("SetUserSelfRegistrationOptionsRequest[requestId()=8, "
                        "m_userSelfRegistrationOptions=UserSelfRegistrationOptions[Null]]"),
         {R"("Cannot read bool by index 0")"}},
        {"options answer without the options",
         &decodeWithDecoder,
         "5801 06 07000000 18 00000000",
         {},
         {R"(Wrong args: "ArgList[Int32:7, ByteArray(0)[]]")",
          "Cannot create UserSelfRegistrationOptionsResponse from QByteArray"}},
        {"code answer with an extra item",
         &decodeWithDecoder,
         "6301 06 05000000 01 00 06 01000000",
         QStringLiteral("CheckEmailAddressVerificationCodeResponse[requestId()=5, "
                        "m_isVerificationCodeValid=false]"),
         {}},
    });
}

// An unknown outcome is not passed on as it came. The 9 becomes UnspecifiedError when read and is
// written back as 6, so decoding and encoding such a message changes its bytes.
TEST(SelfRegistrationMessagesTest, OutcomeFallbackWritesItsOwnNumber)
{
    LogCapture log;
    EXPECT_EQ(UserSelfRegistrationError::fromInt(9).value(),
              UserSelfRegistrationError::UnspecifiedError);
    EXPECT_EQ(SendEmailAddressVerificationCodeError::fromInt(-1).value(),
              SendEmailAddressVerificationCodeError::UnspecifiedError);
    ArgList args;
    args.addInt32(6);
    args.addInt8(9);
    const UserSelfRegistrationResponse response = UserSelfRegistrationResponse::fromArgs(args);
    // Item 0 is the request id and item 1 the outcome.
    qint8 written = 0;
    ASSERT_TRUE(response.toArgs().getInt8(1, &written));
    // This 6 belongs to UserSelfRegistrationError. In SendEmailAddressVerificationCodeError the
    // same number is EmailSendingError, so the numbers of the two types must not be mixed.
    EXPECT_EQ(written, 6);
    // One line for each of the three conversions, in call order: the two direct fromInt calls,
    // then the one inside fromArgs.
    EXPECT_EQ(log.messages(),
              QStringList({"Unhandled case: 9", "Unhandled case: -1", "Unhandled case: 9"}));
    // error() equals a default ResponseError although the registration failed, so the outcome has
    // to be read from the registration error instead.
    EXPECT_EQ(response.error(), ResponseError());
}

// The check covers the message's own text, the texts of whatever its broken forms decode to, and
// the lines logged on the way. It also needs at least one logged line, so that it cannot pass
// without having looked at the log.
TEST(SelfRegistrationMessagesTest, PasswordAndCodesNeverShow)
{
    // The markers are unlike the user name and mail address, which do show in the text, so a match
    // points to a real leak.
    const QString password = QStringLiteral("Mk7-pass-Q9z!");
    const QString code = QStringLiteral("C0DE5EC7A9F1B2D4");
    checkSecretsHidden(UserSelfRegistrationRequest(1, QStringLiteral("ann"), password,
                                                   QStringLiteral("a@b.c"), code),
                       {password, code});
    // This request has no password, so the code is its single marker.
    checkSecretsHidden(CheckEmailAddressVerificationCodeRequest(2, QStringLiteral("ann"),
                                                                QStringLiteral("a@b.c"), code),
                       {code});
}

} // namespace
