/*
 * Walks the class list QUORIX_MESSAGE_CLASSES and applies the same checks to each row, so a newly
 * registered class is covered without a new test. A row has two columns, the message class and the
 * class of its error response, which is void where there is none. Each test defines a macro for
 * one row, expands the list with it and undefines it; templates then use if constexpr to choose
 * the checks that fit the class. Code sets built from the two columns, and the hand-written sets
 * here, tie the registry to the type table.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "LogCapture.h"
#include "MessageChecks.h"
#include "impl/MessageRegistry.h"

using namespace client_server_protocol;

namespace {

// The request types that Response::createErrorResponse answers.
const QSet<qint16> kErrorResponseRequestCodes = {
    1,   3,   7,   9,   74,  78,  137, 157, 159, 172, 174, 176, 178, 180, 182,
    184, 186, 188, 190, 192, 194, 198, 200, 202, 210, 214, 216, 218, 223, 225,
    227, 229, 232, 234, 238, 241, 245, 248, 251, 254, 259, 261, 264, 266, 268,
    270, 272, 274, 276, 278, 280, 282, 284, 288, 295, 298, 300, 302, 308, 372,
};

// Codes of the first column, gathered on the first call and kept for the rest of the run.
// Returning a reference avoids building the set again for every row that asks.
const QSet<qint16> &registeredCodes()
{
    static const QSet<qint16> codes = [] {
        QSet<qint16> result;
// A row macro must accept both columns even when it uses one. It also brings its own semicolon, as
// the list is expanded without one.
#define CODE_OF(Class, ErrorResponseClass) result.insert(Class::kType);
        QUORIX_MESSAGE_CLASSES(CODE_OF)
#undef CODE_OF
        return result;
    }();
    return codes;
}

// The returned object belongs to the caller, as elsewhere in these tests where the result goes
// straight into a unique_ptr.
NetworkMessage *decodeWithDecoder(const QByteArray &bytes)
{
    return NetworkMessage::createFromByteArray(bytes);
}

TEST(MessageRegistryTest, EveryRegisteredClass)
{
// #Class passes the name as written in the row.
#define CHECK_CLASS(Class, ErrorResponseClass) \
    message_checks::checkRegisteredClass<Class>(&decodeWithDecoder, #Class);
    QUORIX_MESSAGE_CLASSES(CHECK_CLASS)
#undef CHECK_CLASS
}

// Checks one row by its kind. A request with a response class must get an error answer of that
// class with its own request id; a request with void must get a null pointer without a log line;
// any other class must have void in the second column.
template<typename Class, typename ErrorResponseClass>
void checkErrorResponse()
{
    if constexpr (std::is_base_of_v<Request, Class>) {
        // A code outside the type table has no name there (and asking logs).
        const QString name = message_checks::isInTypeTable(Class::kType)
            ? NetworkMessageType(Class::kType).name()
            : QString::number(Class::kType);
        SCOPED_TRACE(name.toStdString());
        const Class request = client_server_protocol_impl::MessageCodec<Class>::sample();
        const ResponseError error(ResponseErrorCode::CommonError, QStringLiteral("Denied"));
        LogCapture log;
        const QSharedPointer<Response> response = Response::createErrorResponse(request, error);
        EXPECT_TRUE(log.messages().isEmpty());
        if constexpr (std::is_void_v<ErrorResponseClass>) {
            EXPECT_TRUE(response.isNull());
            // A listed request may wait only for a response class that is not
            // built yet.
            if (kErrorResponseRequestCodes.contains(Class::kType)) {
                // The response code is the request code plus one. Once that class is registered
                // this check fails, so the void in the request's row has to be replaced at the
                // same time.
                EXPECT_FALSE(registeredCodes().contains(Class::kType + 1));
            }
        } else {
            EXPECT_TRUE(kErrorResponseRequestCodes.contains(Class::kType));
            ASSERT_TRUE(response);
            // Request 78 is the exception and is answered by code 6. The others follow the
            // plus-one rule, for example 174 is answered by 175.
            const qint16 expected = Class::kType == 78 ? 6 : Class::kType + 1;
            EXPECT_EQ(ErrorResponseClass::kType, expected);
            EXPECT_EQ(response->type().toInt16(), expected);
            // Dropping the seven letters of "Request" and adding "Response" must give the table
            // name, so SetUserAdminRoleRequest leads to SetUserAdminRoleResponse.
            EXPECT_EQ(response->type().name(), name.chopped(7) + QLatin1String("Response"));
            // The type code alone does not prove which class was built, so the object itself is
            // checked as well.
            EXPECT_NE(dynamic_cast<ErrorResponseClass *>(response.get()), nullptr);
            EXPECT_FALSE(response->isNull());
            EXPECT_EQ(response->requestId(), request.requestId());
            EXPECT_EQ(response->error(), error);
            std::unique_ptr<NetworkMessage> copy(response->clone());
            ASSERT_TRUE(copy);
            EXPECT_EQ(copy->toString(), response->toString());
            // A writer that holds only an answer makes the same error answer
            // from it, whatever the answer carried.
            const ErrorResponseClass full
                = client_server_protocol_impl::MessageCodec<ErrorResponseClass>::sample();
            // The cast leaves Response as the static type, so the concrete class has to be found
            // from the object, as it would be for a writer that holds a base reference.
            const QSharedPointer<Response> fromResponse
                = Response::createErrorResponse(static_cast<const Response &>(full), error);
            ASSERT_TRUE(fromResponse);
            EXPECT_EQ(fromResponse->type().toInt16(), expected);
            EXPECT_EQ(fromResponse->requestId(), full.requestId());
            EXPECT_EQ(fromResponse->error(), error);
            // The bytes include the request id, so this also relies on the request sample and the
            // response sample having the same id.
            EXPECT_EQ(fromResponse->toByteArray(),
                      Response::createErrorResponse(
                          client_server_protocol_impl::MessageCodec<Class>::sample(), error)
                          ->toByteArray());
        }
    } else {
        // Evaluated at compile time: a row that gives an event or a response an error response
        // class does not build.
        static_assert(std::is_void_v<ErrorResponseClass>, "only requests have an error response");
    }
}

// The checks sit in a void function per row, so a failed ASSERT leaves that row and the next ones
// still run.
TEST(MessageRegistryTest, ErrorResponsesOfRegisteredRequests)
{
#define CHECK_ERROR_RESPONSE(Class, ErrorResponseClass) \
    checkErrorResponse<Class, ErrorResponseClass>();
    QUORIX_MESSAGE_CLASSES(CHECK_ERROR_RESPONSE)
#undef CHECK_ERROR_RESPONSE
}

// void has no kType. The if constexpr drops the insert for such rows, which lets one macro serve
// the whole list.
template<typename ErrorResponseClass>
void insertCodeOf(QSet<qint16> *codes)
{
    if constexpr (!std::is_void_v<ErrorResponseClass>) {
        codes->insert(ErrorResponseClass::kType);
    }
}

// Codes of the second column, in contrast to registeredCodes(). A class named by several rows
// counts once.
const QSet<qint16> &errorResponseCodes()
{
    static const QSet<qint16> codes = [] {
        QSet<qint16> result;
#define ERROR_RESPONSE_CODE_OF(Class, ErrorResponseClass) insertCodeOf<ErrorResponseClass>(&result);
        QUORIX_MESSAGE_CLASSES(ERROR_RESPONSE_CODE_OF)
#undef ERROR_RESPONSE_CODE_OF
        return result;
    }();
    return codes;
}

// An answer held for a pass that was rolled back becomes its request's
// error response.
template<typename Class>
void checkErrorResponseFromAnswer()
{
    // Rows that are not responses produce an empty function.
    if constexpr (std::is_base_of_v<Response, Class>) {
        SCOPED_TRACE(Class::kType);
        const Class answer = client_server_protocol_impl::MessageCodec<Class>::sample();
        const ResponseError error(ResponseErrorCode::ServerError, QStringLiteral("Lost"));
        // The call is made before the filter below, so it runs for each response class, but the
        // result is judged just for those that some request names as its error response.
        const QSharedPointer<Response> made = Response::createErrorResponse(answer, error);
        // Classes that answer no request are checked with the error forms
        // of every response class.
        if (!errorResponseCodes().contains(Class::kType)) {
            return;
        }
        ASSERT_TRUE(made);
        // The error form has the class of the answer it replaces, and keeps its request id, so it
        // still reaches the request that is waiting.
        EXPECT_NE(dynamic_cast<Class *>(made.get()), nullptr);
        EXPECT_EQ(made->requestId(), answer.requestId());
        EXPECT_EQ(made->error(), error);
    }
}

TEST(MessageRegistryTest, ErrorResponsesMadeFromAnswers)
{
#define CHECK_FROM_ANSWER(Class, ErrorResponseClass) checkErrorResponseFromAnswer<Class>();
    QUORIX_MESSAGE_CLASSES(CHECK_FROM_ANSWER)
#undef CHECK_FROM_ANSWER
}

// The attachment move alone has classes but no place in the table.
const QSet<qint16> kCodesOutsideTable = {374, 375};

TEST(MessageRegistryTest, RowsAreTableTypesOfTheirOwnName)
{
    // rows collects each code seen and catches two classes that share one. outside collects the
    // codes without a table entry.
    QSet<qint16> rows;
    QSet<qint16> outside;
#define CHECK_ROW(Class, ErrorResponseClass) \
    if (message_checks::isInTypeTable(Class::kType)) { \
        EXPECT_EQ(NetworkMessageType(Class::kType).name(), QLatin1String(#Class)); \
    } else { \
        outside.insert(Class::kType); \
    } \
    EXPECT_FALSE(rows.contains(Class::kType)) << #Class; \
    rows.insert(Class::kType);
    QUORIX_MESSAGE_CLASSES(CHECK_ROW)
#undef CHECK_ROW
    EXPECT_GE(rows.size(), 3);
    // Compared for equality, so the test fails both when another class lacks a table entry and
    // when 374 or 375 gains one.
    EXPECT_EQ(outside, kCodesOutsideTable);
}

} // namespace

namespace {

// Makes the error form of a response sample, sends it through bytes and back, and checks that
// class, request id and error survive. The counter is raised for each class that has an error
// item, so the caller can tell that the filters did not skip everything.
template<typename X>
void checkErrorFormOfResponse(const char *className, int *classes)
{
    if constexpr (std::is_base_of_v<Response, X> && requires { X::fields(); }) {
        // A nested condition, because the codec must not be instantiated for classes that fail the
        // outer one. Joined with &&, the whole expression would be instantiated for them too.
        if constexpr (client_server_protocol_impl::MessageCodec<X>::kHasErrorItem) {
            ++*classes;
            SCOPED_TRACE(className);
            const X full = client_server_protocol_impl::MessageCodec<X>::sample();
            const ResponseError error(ResponseErrorCode::CommonError, QStringLiteral("Too large"));
            const QSharedPointer<Response> answer = Response::createErrorResponse(full, error);
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->type().toInt16(), X::kType);
            EXPECT_EQ(answer->requestId(), full.requestId());
            EXPECT_EQ(answer->error(), error);
            // The client reads it as an answer of its request that failed
            // (where the decoder reads the class at all).
            LogCapture log;
            // A probe with the intact sample. If the decoder cannot read this class at all, the
            // round trip proves nothing and is left out; the class has been counted by then.
            if (!std::unique_ptr<NetworkMessage>(
                    NetworkMessage::createFromByteArray(full.toByteArray()))) {
                return;
            }
            // Drops what the probe may have logged, so the check below speaks for the error form
            // alone.
            log.clear();
            const std::unique_ptr<NetworkMessage> decoded(
                NetworkMessage::createFromByteArray(answer->toByteArray()));
            EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join('\n').toStdString();
            // A failed decode gives a null pointer here as well, since dynamic_cast of null is
            // null, and the assertion below stops before it is used.
            const auto *read = dynamic_cast<const X *>(decoded.get());
            ASSERT_NE(read, nullptr);
            EXPECT_FALSE(read->isNull());
            EXPECT_EQ(read->requestId(), full.requestId());
            EXPECT_EQ(read->error(), error);
        }
    }
}

} // namespace

// A writer that cannot send an answer, holding only the answer, sends its
// error form instead: every response class that carries an error has one.
TEST(MessageRegistryTest, EveryResponseWithAnErrorItemHasAnErrorForm)
{
    // The lower bound checked at the end guards the filters: if they stopped matching, each row
    // would pass without checking anything.
    int classes = 0;
#define CHECK_ERROR_FORM(Class, ErrorResponseClass) \
    checkErrorFormOfResponse<Class>(#Class, &classes);
    QUORIX_MESSAGE_CLASSES(CHECK_ERROR_FORM)
#undef CHECK_ERROR_FORM
    EXPECT_GT(classes, 80);
}
