// Everyday client requests and the message list response, decoded and
// encoded through their classes, against the same payload handled with
// ArgList alone: parse, the same typed gets (nested lists included), a
// rebuilt list and its bytes. Both run side by side in each iteration; the
// counters give both times and the ArgList time over the message time.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtEndian>

#include <functional>
#include <memory>

#include "AttachmentsRequest.h"
#include "BenchSupport.h"
#include "CreateTextMessageRequest.h"
#include "LoginRequest.h"
#include "NetworkMessage.h"
#include "PingRequest.h"
#include "PingResponse.h"
#include "SetTextMessagesReadTimestampsRequest.h"
#include "TextMessagesResponse.h"
#include "serialization/ArgList.h"

using namespace client_server_protocol;

namespace {

using bench_support::parsePayload;
using bench_support::withTypeCode;

// rounds decodes and encodes of bytes, against rounds runs of argList.
void compare(benchmark::State &state, const QByteArray &bytes, int rounds,
             const std::function<qsizetype(const QByteArray &)> &argList)
{
    // Runs each way once before any timing. The ArgList side gives the size of the frame it
    // rebuilt, or -1 when a parse or a get fails, so a handler whose gets don't fit the payload
    // shows up here as a mismatch.
    if (bench_support::decodeAndEncode(bytes) != argList(bytes)) {
        state.SkipWithError("the two ways write different bytes");
        // SkipWithError only marks the state and does not leave the function, so this return is
        // what keeps the timing from starting after a mismatch.
        return;
    }
    bench_support::timeMessagesAgainstArgList(state, bytes, rounds, argList);
}

void BM_PingRequest(benchmark::State &state)
{
    // The arguments are the items in payload order: 7 is read back as the 32-bit item 0,
    // 1700000000000 as the 64-bit item 1 and 25 as the 16-bit item 2. The get at an index must use
    // that item's width.
    compare(state, PingRequest(7, 1700000000000, 25).toByteArray(), 1000, [](const QByteArray &b) {
        ArgList args;
        qint32 requestId = 0;
        qint64 timestamp = 0;
        qint16 roundTrip = 0;
        if (!parsePayload(b, &args) || !args.getInt32(0, &requestId)
            || !args.getInt64(1, &timestamp) || !args.getInt16(2, &roundTrip)) {
            // The cast matters: the lambda's return type is deduced, and a plain -1 would be an
            // int that conflicts with the qsizetype of the last return.
            return qsizetype(-1);
        }
        // Items are appended, so the add calls must keep the order of the indexes read above.
        // Swapping two of them would build a different payload.
        ArgList out;
        out.addInt32(requestId);
        out.addInt64(timestamp);
        out.addInt16(roundTrip);
        return withTypeCode(b, out).size();
    });
}
// With UseManualTime the library takes the time reported by the benchmark code for an iteration.
// Its own clock would measure both ways together, as they run in the same iteration.
BENCHMARK(BM_PingRequest)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PingResponse(benchmark::State &state)
{
    compare(state, PingResponse(7, 1700000000000, 1700000000025).toByteArray(), 1000,
            [](const QByteArray &b) {
                ArgList args;
                qint32 requestId = 0;
                qint64 client = 0;
                qint64 server = 0;
                if (!parsePayload(b, &args) || !args.getInt32(0, &requestId)
                    || !args.getInt64(1, &client) || !args.getInt64(2, &server)) {
                    return qsizetype(-1);
                }
                ArgList out;
                out.addInt32(requestId);
                out.addInt64(client);
                out.addInt64(server);
                return withTypeCode(b, out).size();
            });
}
BENCHMARK(BM_PingResponse)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LoginRequest(benchmark::State &state)
{
    // The token is 152 characters long, so the three strings outweigh the fixed-size items in this
    // payload.
    const QByteArray bytes = LoginRequest(7, "someone@example.org", "a password of some length",
                                          ClientType::Android, QString(152, QLatin1Char('t')), true)
                                 .toByteArray();
    compare(state, bytes, 1000, [](const QByteArray &b) {
        ArgList args;
        qint32 requestId = 0;
        QString userName;
        QString password;
        qint8 clientType = 0;
        QString token;
        bool isSigned = false;
        // The chain stops at the first step that fails, so parsing has to come first: args has no
        // items to get before that.
        if (!parsePayload(b, &args) || !args.getInt32(0, &requestId)
            || !args.getString(1, &userName) || !args.getString(2, &password)
            || !args.getInt8(3, &clientType) || !args.getString(4, &token)
            || !args.getBool(5, &isSigned)) {
            return qsizetype(-1);
        }
        ArgList out;
        out.addInt32(requestId);
        out.addString(userName);
        out.addString(password);
        // The type goes from its number to a ClientType and back, so the ArgList side pays for
        // that conversion too, not just for copying the byte.
        out.addInt8(qint8(ClientType::fromInt(clientType).value()));
        out.addString(token);
        out.addBool(isSigned);
        return withTypeCode(b, out).size();
    });
}
BENCHMARK(BM_LoginRequest)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CreateTextMessageRequest(benchmark::State &state)
{
    // The parent id is 0, the text has 1024 characters and the properties are 40 bytes of value 1.
    // The lambda passes those property bytes on without looking inside them.
    const QByteArray bytes
        = CreateTextMessageRequest(7, 12, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                   QString(1024, QLatin1Char('x')), QByteArray(40, '\1'))
              .toByteArray();
    compare(state, bytes, 1000, [](const QByteArray &b) {
        ArgList args;
        qint32 requestId = 0;
        qint64 roomId = 0;
        qint64 parentId = 0;
        qint16 type = 0;
        qint8 markup = 0;
        QString text;
        QByteArray properties;
        if (!parsePayload(b, &args) || !args.getInt32(0, &requestId) || !args.getInt64(1, &roomId)
            || !args.getInt64(2, &parentId) || !args.getInt16(3, &type) || !args.getInt8(4, &markup)
            || !args.getString(5, &text) || !args.getByteArray(6, &properties)) {
            return qsizetype(-1);
        }
        ArgList out;
        out.addInt32(requestId);
        out.addInt64(roomId);
        out.addInt64(parentId);
        // Type and markup go through their enum classes and are then narrowed to the width they
        // were read with, 16 bits for the type and 8 for the markup. Another width would change
        // the item that is written.
        out.addInt16(qint16(TextMessageType::fromInt(type).value()));
        out.addInt8(qint8(TextMarkupType::fromInt(markup).value()));
        out.addString(text);
        out.addByteArray(properties);
        return withTypeCode(b, out).size();
    });
}
BENCHMARK(BM_CreateTextMessageRequest)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SetTextMessagesReadTimestampsRequest(benchmark::State &state)
{
    // Both vectors are sized first, because the loop assigns by index and does not append. The
    // last pair, i = 999, is id 5999 with time 1700000000999.
    QVector<qint64> ids(1000);
    QVector<qint64> times(1000);
    for (int i = 0; i < 1000; ++i) {
        ids[i] = 5000 + i;
        times[i] = 1700000000000 + i;
    }
    compare(state, SetTextMessagesReadTimestampsRequest(7, ids, times).toByteArray(), 100,
            [](const QByteArray &b) {
                ArgList args;
                qint32 requestId = 0;
                QVector<qint64> ids;
                QVector<qint64> times;
                // An empty times list is accepted with any number of ids. Otherwise the two lists
                // must pair up one to one: 1000 ids with 1000 times pass, 1000 ids with 999 times
                // give -1.
                if (!parsePayload(b, &args) || !args.getInt32(0, &requestId)
                    || !args.getInt64Vector(1, &ids) || !args.getInt64Vector(2, &times)
                    || (!times.isEmpty() && times.size() != ids.size())) {
                    return qsizetype(-1);
                }
                ArgList out;
                out.addInt32(requestId);
                out.addInt64Vector(ids);
                out.addInt64Vector(times);
                return withTypeCode(b, out).size();
            });
}
BENCHMARK(BM_SetTextMessagesReadTimestampsRequest)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_AttachmentsRequest(benchmark::State &state)
{
    QVector<qint64> ids(10000);
    for (int i = 0; i < 10000; ++i) {
        ids[i] = 90000 + i;
    }
    // The ids travel as one byte array, not as a typed vector item: 10,000 ids of 8 bytes make
    // 80,000 bytes. That is why this lambda gets a QByteArray and unpacks it by hand.
    compare(state, AttachmentsRequest(7, ids).toByteArray(), 10, [](const QByteArray &b) {
        ArgList args;
        qint32 requestId = 0;
        QByteArray packed;
        if (!parsePayload(b, &args) || !args.getInt32(0, &requestId)
            || !args.getByteArray(1, &packed)) {
            return qsizetype(-1);
        }
        // Integer division drops an incomplete id at the end: 80,000 bytes give 10,000 ids, and
        // 80,003 bytes would give 10,000 as well.
        const qsizetype count = packed.size() / 8;
        QVector<qint64> read(count);
        // Converts the whole block in one call, whatever the byte order of the host. It writes
        // straight into read's storage, so read must already hold count elements.
        qFromLittleEndian<qint64>(packed.constData(), count, read.data());
        // The buffer starts with undefined content, which saves a fill. The conversion below must
        // therefore write all count * 8 bytes before the array is used.
        QByteArray repacked(count * 8, Qt::Uninitialized);
        qToLittleEndian<qint64>(read.constData(), count, repacked.data());
        ArgList out;
        out.addInt32(requestId);
        out.addByteArray(repacked);
        return withTypeCode(b, out).size();
    });
}
BENCHMARK(BM_AttachmentsRequest)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The properties of a message as their map form: (key, bytes) pairs, each
// value a list of one item; rebuilt the same way.
bool rebuildProperties(const QByteArray &bytes, QByteArray *out)
{
    // The caller passes the same QByteArray as bytes and as out. The result is therefore collected
    // in a separate list, and out is assigned only after the last pair has been read. On failure
    // out keeps its old content.
    ArgList pairs;
    // Keys and values alternate, so an odd count means a key without a value and is refused. A
    // list with no items passes and is rebuilt as an empty list.
    if (!ArgList::fromByteArray(bytes, &pairs) || pairs.count() % 2 != 0) {
        return false;
    }
    ArgList rebuilt;
    // Steps by whole pairs: with four items, i is 0 and then 2, reading keys at 0 and 2 and values
    // at 1 and 3. The even count checked above keeps i + 1 within the list.
    for (qint64 i = 0; i < pairs.count(); i += 2) {
        qint16 key = 0;
        QByteArray valueBytes;
        ArgList value;
        if (!pairs.getInt16(i, &key) || !pairs.getByteArray(i + 1, &valueBytes)
            || !ArgList::fromByteArray(valueBytes, &value) || value.count() != 1) {
            return false;
        }
        rebuilt.addInt16(key);
        rebuilt.addByteArray(value.toByteArray());
    }
    *out = rebuilt.toByteArray();
    return true;
}

// The nested form: the list is a ByteArray of one ByteArray per message,
// each the message's own list of ten items. With parseProperties the
// ArgList side also takes each message's properties apart down to their
// map's values, as the message side does when it builds the entities.
void textMessagesResponse(benchmark::State &state, bool parseProperties)
{
    TextMessageList messages;
    for (int i = 0; i < 200; ++i) {
        // Message i = 5, for example, has id 1005, was created at 1700000000005 and modified 500
        // ms later. The properties are default-constructed in all 200 messages.
        messages.append(TextMessage(1000 + i, 2, 3, 0, TextMessageType::Regular,
                                    TextMarkupType::TextPlain,
                                    QStringLiteral("message text number %1 of the room").arg(i),
                                    TextMessageProperties(), 1700000000000 + i, 1700000000500 + i));
    }
    // Captures the flag by value and is stored first, since compare takes it as a std::function
    // and uses it both for the check and for the timing.
    const auto argList = [parseProperties](const QByteArray &b) {
        ArgList args;
        qint32 requestId = 0;
        QByteArray listBytes;
        ArgList list;
        if (!parsePayload(b, &args) || !args.getInt32(0, &requestId)
            || !args.getByteArray(1, &listBytes) || !ArgList::fromByteArray(listBytes, &list)) {
            return qsizetype(-1);
        }
        ArgList outList;
        for (qint64 i = 0; i < list.count(); ++i) {
            QByteArray itemBytes;
            ArgList item;
            if (!list.getByteArray(i, &itemBytes) || !ArgList::fromByteArray(itemBytes, &item)) {
                // One bad message gives up the whole payload, so a partly rebuilt list is never
                // measured as a result.
                return qsizetype(-1);
            }
            qint64 id = 0, userId = 0, roomId = 0, parentId = 0, created = 0, modified = 0;
            qint16 type = 0;
            qint8 markup = 0;
            QString text;
            QByteArray properties;
            if (!item.getInt64(0, &id) || !item.getInt64(1, &userId) || !item.getInt64(2, &roomId)
                || !item.getInt64(3, &parentId) || !item.getInt16(4, &type)
                || !item.getInt8(5, &markup) || !item.getString(6, &text)
                || !item.getByteArray(7, &properties) || !item.getInt64(8, &created)
                || !item.getInt64(9, &modified)) {
                return qsizetype(-1);
            }
            // With parseProperties false the && stops here and the bytes pass through untouched.
            // With true they are replaced by their rebuilt form, which is what gets added to
            // outItem below.
            if (parseProperties && !rebuildProperties(properties, &properties)) {
                return qsizetype(-1);
            }
            ArgList outItem;
            outItem.addInt64(id);
            outItem.addInt64(userId);
            outItem.addInt64(roomId);
            outItem.addInt64(parentId);
            outItem.addInt16(type);
            outItem.addInt8(markup);
            outItem.addString(text);
            outItem.addByteArray(properties);
            outItem.addInt64(created);
            outItem.addInt64(modified);
            outList.addByteArray(outItem.toByteArray());
        }
        ArgList out;
        out.addInt32(requestId);
        out.addByteArray(outList.toByteArray());
        // The rebuilt response has a third item, an empty byte array. It is written as a constant,
        // since nothing above gets index 2. Without it the list would be one item short.
        out.addByteArray(QByteArray());
        return withTypeCode(b, out).size();
    };
    // Ten rounds of 200 messages make 2,000 messages handled per way and timing.
    compare(state, TextMessagesResponse(7, messages).toByteArray(), 10, argList);
}

void BM_TextMessagesResponse(benchmark::State &state)
{
    // Properties stay opaque bytes on the ArgList side, so the ratio also contains what the
    // message side spends on building them.
    textMessagesResponse(state, false);
}
BENCHMARK(BM_TextMessagesResponse)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_TextMessagesResponseWithPropertyMaps(benchmark::State &state)
{
    // Same payload as the benchmark above, but the ArgList side now does the property work too.
    // The gap between the two ratios comes from that step.
    textMessagesResponse(state, true);
}
BENCHMARK(BM_TextMessagesResponseWithPropertyMaps)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
