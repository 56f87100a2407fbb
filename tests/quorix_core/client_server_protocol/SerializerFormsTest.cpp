/*
 * Holds the serializers to a byte form spelled out item by item, in both directions. forms()
 * builds a table that pairs a writer's bytes with hand-built ones and with a reader wrapped by
 * reading(); several tests walk this table and feed the reader whole, extended, cut and retagged
 * bytes. Each such read returns an Outcome, and expectFailureLog checks the log against the style
 * noted in the table. Null values, the password hash and unknown enumeration values have cases of
 * their own. A LogCapture has to exist before the read whose messages it is to catch.
 */
#include <QCryptographicHash>
#include <functional>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "SerializerTestItems.h"
#include "impl/AttachmentSerializer.h"
#include "impl/NetworkMessageUtil.h"
#include "impl/RoomSerializer.h"
#include "impl/ServerHealthSerializer.h"
#include "impl/SvcVideoFrameSerializer.h"
#include "impl/TextMessageSerializer.h"
#include "impl/UserPictureSerializer.h"
#include "impl/UserSerializer.h"
#include "impl/UserSessionInfoSerializer.h"
#include "impl/UserToImportSerializer.h"

using namespace serializer_test_items;
using client_server_protocol::AttachmentSerializer;
using client_server_protocol::ServerHealthSerializer;
using client_server_protocol::TextMessageSerializer;
using client_server_protocol::UserToImport;
using client_server_protocol_impl::NetworkMessageUtil;
using client_server_protocol_impl::RoomSerializer;
using client_server_protocol_impl::SvcVideoFrameSerializer;
using client_server_protocol_impl::UserPictureSerializer;
using client_server_protocol_impl::UserSerializer;
using client_server_protocol_impl::UserSessionInfoSerializer;
using client_server_protocol_impl::UserToImportSerializer;

namespace {

// How a reader reports a failure in the log.
enum class Logs {
    ReaderError, // the ArgReader's error text, quoted
    WrongArgs, // "Cannot create args" or "Wrong args:" with the list's text
    Nothing,
};

// What one read did, in a form free of the value's type, so that a single table can hold readers
// for unrelated types. On success outputIntact is true as well, so it says something only next to
// a false ok; reencoded stays empty after a failure.
struct Outcome
{
    bool ok = false;
    bool outputIntact = false; // on failure: the output still holds what it held
    QByteArray reencoded; // on success: the value written again
};

using ReadFunction = std::function<Outcome(const QByteArray &)>;

// Reads into an output that holds a sentinel; the writer tells values apart,
// so that types without an equality can take part too.
template<typename T, typename Read, typename Write>
ReadFunction reading(const T &sentinel, Read read, Write write)
{
    // The lambda captures by value because it is stored in the table and runs after the arguments
    // of reading() are gone.
    return [=](const QByteArray &bytes) {
        T out = sentinel;
        Outcome outcome;
        outcome.ok = read(bytes, &out);
        // Intact is judged by written bytes, so a change shows only where the writer gives other
        // bytes for it. A sentinel must therefore differ from the sample and from a null value: a
        // null room writes no bytes, for example, while the sentinel room writes its items.
        outcome.outputIntact = outcome.ok || write(out) == write(sentinel);
        if (outcome.ok) {
            outcome.reencoded = write(out);
        }
        return outcome;
    };
}

// One row of the table. written and expected must come from different paths, the serializer and
// the item helpers, or comparing them proves nothing. read is given expected, variations of it or
// an empty array, never written.
struct Form
{
    const char *name;
    QByteArray written; // the writer's bytes of a sample value
    QByteArray expected; // the same form built item by item
    ReadFunction read;
    Logs logs;
};

TextMessageProperties issueProperties()
{
    TextMessageProperties properties;
    properties.setPriority(TextMessagePriority::High);
    properties.setIssueAssignees({4, 5});
    return properties;
}

UserProperties someUserProperties()
{
    UserProperties properties = UserProperties::fromByteArray(QByteArray());
    return properties;
}

UserToRoomRelationProperties moderatorProperties()
{
    UserToRoomRelationProperties properties;
    properties.setIsModerator(true);
    return properties;
}

// Chart numbers are packed without tags: mid(1) drops the one tag byte and leaves the 8-byte
// value. rawPair(1, 100) is thus 16 bytes, and the two pairs joined in the sample chart make a
// 32-byte array.
QByteArray rawPair(qint64 key, qint64 value)
{
    return int64(key).mid(1) + int64(value).mid(1);
}

QList<Form> forms()
{
    // The ids 7, 2, 3 and 5 differ, so two swapped items change the bytes. The text has five
    // characters but six bytes in UTF-8, so a character count cannot pass for a byte count. Issue
    // and TextMarkdown appear in the expected form as Int16 256 and Int8 3.
    const TextMessage textMessage(7, 2, 3, 5, TextMessageType::Issue, TextMarkupType::TextMarkdown,
                                  QStringLiteral("h\u00e9llo"), issueProperties(), 1000, 2000);
    const Attachment attachment(11, 7, 3, AttachmentState::ReadyForDownloadFromServerToClient,
                                QStringLiteral("report.pdf"), 12345, QByteArray("\x01\x02\x03"),
                                AttachmentProperties(), 100, 200);
    const User user(42, QStringLiteral("alice"), QString(), UserStatus::Suspended, true,
                    someUserProperties(), 5, 6);
    const Room room(9, RoomType::Public, QStringLiteral("general"), RoomProperties(), 1, 2);
    // The escape ends at 89 because P is no hex digit, so the picture is four bytes long. Its
    // default properties are expected as an empty byte array, whose item is still present.
    const UserPicture picture(42, QByteArray("\x89PNG"), UserPictureProperties(), 3, 4);
    const QByteArray hash = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    // 0xC0A80114 has its top bit set and so does not fit a positive qint32; the tag 07 in the
    // expected bytes marks it as UInt32.
    const UserSessionInfo session(hash, 1700000000000, 0xC0A80114, ClientType::Android);
    const QuorixServerHealth health(1, 2, 3, 4, 5, 6, 7, 8, 12.5, 3.25, 0.5, 100, 200, 300, 400);
    // The password of a record to import is written as given, while a User's hash is blanked. The
    // lists {1, 2} and {2} differ, so swapping them would show.
    const UserToImport record(QStringLiteral("bob"), QStringLiteral("pw"), UserStatus::Active,
                              false, someUserProperties(), {1, 2}, {2});
    const QByteArray sha = QCryptographicHash::hash("page", QCryptographicHash::Sha1);
    const EntityPage page(1, 10, sha);
    const UserToRoomRelation relation(42, 9, moderatorProperties());
    // The relation is stored under the pair (42, 9), but the pair is not written on its own: the
    // same numbers are the first two items of the relation. In the expected bytes the inner
    // bytes() makes the relation one item of a list, and the outer one wraps that list as an item
    // of the chart.
    const UsersToRoomsChart chart(42, {{1, 100}, {2, 200}}, {{9, 300}},
                                  {{qMakePair(qint64(42), qint64(9)), relation}});
    // Layers are written flat, not as nested lists, so their number, 2, goes ahead of them. Each
    // layer takes three items, the first a size, and the frame's own size comes last: only the
    // count tells it from the start of another layer.
    const SvcVideoFrame frame(5, true,
                              {SvcVideoFrameLayer(QSize(320, 180), 1, "aa"),
                               SvcVideoFrameLayer(QSize(640, 360), 2, "bbbb")},
                              QSize(1280, 720));

    const QByteArray relationBytes
        = int64(42) + int64(9) + bytes(moderatorProperties().toByteArray());
    // A row added here is taken up by the tests that loop over forms(). It needs at least one
    // item, and each item needs a tag for which sameLayoutTag() knows a partner. A row marked
    // Logs::WrongArgs is also expected to reject an empty array.
    return {
        {"text message", TextMessageSerializer::toByteArray(textMessage),
         int64(7) + int64(2) + int64(3) + int64(5) + int16(256) + int8(3)
             + string(QStringLiteral("h\u00e9llo")) + bytes(issueProperties().toByteArray())
             + int64(1000) + int64(2000),
         reading(
             TextMessage(1, 1, 1, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                         QStringLiteral("sentinel"), TextMessageProperties(), 1, 1),
             [](const QByteArray &b, TextMessage *o) {
                 return TextMessageSerializer::fromByteArray(b, o);
             },
             [](const TextMessage &v) { return TextMessageSerializer::toByteArray(v); }),
         Logs::ReaderError},
        {"attachment", AttachmentSerializer::toByteArray(attachment),
         int64(11) + int64(7) + int64(3) + int8(15) + string(QStringLiteral("report.pdf"))
             + int64(12345) + bytes(QByteArray("\x01\x02\x03"))
             + bytes(AttachmentProperties().toByteArray()) + int64(100) + int64(200),
         reading(
             Attachment(1, 1, 1, AttachmentState::Initial, QStringLiteral("sentinel"), 1,
                        QByteArray(), AttachmentProperties(), 1, 1),
             [](const QByteArray &b, Attachment *o) {
                 return AttachmentSerializer::fromByteArray(b, o);
             },
             [](const Attachment &v) { return AttachmentSerializer::toByteArray(v); }),
         Logs::ReaderError},
        {"user", UserSerializer::toByteArray(user),
         int64(42) + string(QStringLiteral("alice")) + string(QString()) + int8(1) + boolean(true)
             + bytes(someUserProperties().toByteArray()) + int64(5) + int64(6),
         reading(
             User(1, QStringLiteral("sentinel"), QString(), UserStatus::Active, false,
                  UserProperties(), 1, 1),
             [](const QByteArray &b, User *o) { return UserSerializer::fromByteArray(b, o); },
             [](const User &v) { return UserSerializer::toByteArray(v); }),
         Logs::ReaderError},
        {"room", RoomSerializer::toByteArray(room),
         int64(9) + int8(1) + string(QStringLiteral("general"))
             + bytes(RoomProperties().toByteArray()) + int64(1) + int64(2),
         reading(
             Room(1, RoomType::Private, QStringLiteral("sentinel"), RoomProperties(), 1, 1),
             [](const QByteArray &b, Room *o) { return RoomSerializer::fromByteArray(b, o); },
             [](const Room &v) { return RoomSerializer::toByteArray(v); }),
         Logs::ReaderError},
        {"user picture", UserPictureSerializer::toByteArray(picture),
         int64(42) + bytes(QByteArray("\x89PNG")) + bytes(QByteArray()) + int64(3) + int64(4),
         reading(
             UserPicture(1, QByteArray("s"), UserPictureProperties(), 1, 1),
             [](const QByteArray &b, UserPicture *o) {
                 return UserPictureSerializer::fromByteArray(b, o);
             },
             [](const UserPicture &v) { return UserPictureSerializer::toByteArray(v); }),
         Logs::ReaderError},
        // 192.168.1.20 as an unsigned number: little-endian bytes 14 01 A8 C0.
        {"user session info", UserSessionInfoSerializer::toByteArray(session),
         bytes(hash) + int64(1700000000000) + QByteArray::fromHex("071401a8c0") + int8(4),
         reading(
             UserSessionInfo(QByteArray("s"), 1, 1, ClientType::Web),
             [](const QByteArray &b, UserSessionInfo *o) {
                 return UserSessionInfoSerializer::fromByteArray(b, o);
             },
             [](const UserSessionInfo &v) { return UserSessionInfoSerializer::toByteArray(v); }),
         Logs::ReaderError},
        {"server health", ServerHealthSerializer::toByteArray(health),
         int64(1) + int64(2) + int64(3) + int64(4) + int64(5) + int64(6) + int64(7) + int64(8)
             + real(12.5) + real(3.25) + real(0.5) + int32(100) + int32(200) + int32(300)
             + int32(400),
         reading(
             QuorixServerHealth(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9),
             [](const QByteArray &b, QuorixServerHealth *o) {
                 // None of the sample's values is 9, so taking over a single field before a
                 // failing read would change the sentinel's bytes.
                 return ServerHealthSerializer::fromByteArray(b, o);
             },
             [](const QuorixServerHealth &v) { return ServerHealthSerializer::toByteArray(v); }),
         Logs::WrongArgs},
        {"user to import", UserToImportSerializer::userToByteArray(record),
         string(QStringLiteral("bob")) + string(QStringLiteral("pw")) + int8(0) + boolean(false)
             + bytes(someUserProperties().toByteArray()) + int64Vector({1, 2}) + int64Vector({2}),
         reading(
             UserToImport(QStringLiteral("s"), QString(), UserStatus::Active, true,
                          UserProperties(), {}, {}),
             [](const QByteArray &b, UserToImport *o) {
                 return UserToImportSerializer::userFromByteArray(b, o);
             },
             [](const UserToImport &v) { return UserToImportSerializer::userToByteArray(v); }),
         Logs::Nothing},
        {"entity page", NetworkMessageUtil::toByteArray(page), int64(1) + int64(10) + bytes(sha),
         reading(
             EntityPage(-1, -1, QByteArray("s")),
             [](const QByteArray &b, EntityPage *o) {
                 // NetworkMessageUtil overloads fromByteArray and toByteArray for the page, the
                 // relation and the chart. The lambda's parameter types pick the overload, which a
                 // bare function name passed to the reading() template could not do.
                 return NetworkMessageUtil::fromByteArray(b, o);
             },
             [](const EntityPage &v) { return NetworkMessageUtil::toByteArray(v); }),
         Logs::WrongArgs},
        {"user to room relation", NetworkMessageUtil::toByteArray(relation), relationBytes,
         reading(
             UserToRoomRelation(1, 1, UserToRoomRelationProperties()),
             [](const QByteArray &b, UserToRoomRelation *o) {
                 return NetworkMessageUtil::fromByteArray(b, o);
             },
             [](const UserToRoomRelation &v) { return NetworkMessageUtil::toByteArray(v); }),
         Logs::WrongArgs},
        {"users to rooms chart", NetworkMessageUtil::toByteArray(chart),
         int64(42) + bytes(rawPair(1, 100) + rawPair(2, 200)) + bytes(rawPair(9, 300))
             + bytes(bytes(relationBytes)),
         reading(
             UsersToRoomsChart(7, {{7, 7}}, {}, {}),
             [](const QByteArray &b, UsersToRoomsChart *o) {
                 return NetworkMessageUtil::fromByteArray(b, o);
             },
             [](const UsersToRoomsChart &v) { return NetworkMessageUtil::toByteArray(v); }),
         Logs::WrongArgs},
        {"video frame", SvcVideoFrameSerializer::toByteArray(frame),
         int32(5) + boolean(true) + int32(2) + size(320, 180) + int32(1) + bytes("aa")
             + size(640, 360) + int32(2) + bytes("bbbb") + size(1280, 720),
         reading(
             SvcVideoFrame(1, false, {}, QSize(1, 1)),
             [](const QByteArray &b, SvcVideoFrame *o) {
                 return SvcVideoFrameSerializer::fromByteArray(b, o);
             },
             [](const SvcVideoFrame &v) { return SvcVideoFrameSerializer::toByteArray(v); }),
         Logs::Nothing},
    };
}

// The one log line a failed read leaves, as its style says.
void expectFailureLog(const Form &form, const LogCapture &log, const QString &readerError)
{
    // Two of the styles look at critical messages only, while Logs::Nothing asks for the messages
    // without that filter.
    const QStringList lines = log.messages(QtCriticalMsg);
    switch (form.logs) {
    case Logs::Nothing:
        EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join('\n').toStdString();
        break;
    case Logs::ReaderError:
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        // A QString streamed to Qt's debug output is put in quotes, so the logged line is the
        // reader's text with a quote on either side.
        EXPECT_EQ(lines.at(0), QLatin1Char('"') + readerError + QLatin1Char('"'));
        break;
    case Logs::WrongArgs:
        ASSERT_GE(lines.size(), 1);
        // readerError is not used for this style, as the line shows the list and not the item that
        // failed. Either text is accepted for either kind of failure.
        for (const QString &line : lines) {
            EXPECT_TRUE(line == QLatin1String("Cannot create args")
                        || line.startsWith(QLatin1String("Wrong args: \"ArgList[")))
                << line.toStdString();
        }
        break;
    }
}

} // namespace

TEST(SerializerFormsTest, WriterGivesTheFormItemByItemAndTheReaderTakesItBack)
{
    for (const Form &form : forms()) {
        SCOPED_TRACE(form.name);
        EXPECT_EQ(form.written.toHex(' '), form.expected.toHex(' '));
        LogCapture log;
        // The reader is given the hand-built bytes and not the writer's, so the two directions are
        // checked apart: a writer and a reader that agreed on some other form would still fail.
        const Outcome outcome = form.read(form.expected);
        EXPECT_TRUE(outcome.ok);
        EXPECT_EQ(outcome.reencoded.toHex(' '), form.expected.toHex(' '));
        EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join('\n').toStdString();
    }
}

TEST(SerializerFormsTest, SurplusItemsAreIgnored)
{
    for (const Form &form : forms()) {
        SCOPED_TRACE(form.name);
        // The extra item is well formed, so the list still parses and is merely longer than
        // needed. Writing the value again must give the form without it, which shows that the
        // surplus did not end up in a field.
        const Outcome outcome = form.read(form.expected + string(QStringLiteral("later field")));
        EXPECT_TRUE(outcome.ok);
        EXPECT_EQ(outcome.reencoded.toHex(' '), form.expected.toHex(' '));
    }
}

TEST(SerializerFormsTest, EveryTruncationFailsAndKeepsTheOutput)
{
    for (const Form &form : forms()) {
        SCOPED_TRACE(form.name);
        // Offsets at which the items begin, followed by the end of the bytes. In the room form the
        // Int64 id takes 9 bytes and the Int8 type 2, so the list starts 0, 9, 11.
        const QList<qsizetype> bounds = itemBounds(form.expected);
        // Starts at 1 because zero bytes are the null value of several types and are read with
        // success; the tests on empty arrays cover that length.
        for (qsizetype length = 1; length < form.expected.size(); ++length) {
            SCOPED_TRACE(length);
            LogCapture log;
            const Outcome outcome = form.read(form.expected.left(length));
            EXPECT_FALSE(outcome.ok);
            EXPECT_TRUE(outcome.outputIntact);
            // Cut inside an item the bytes are no list; cut between items
            // the first missing item fails its read.
            const qsizetype missing = bounds.indexOf(length);
            // length is below the size, so at(length) is valid, and on a boundary it is the tag of
            // the first item lost. For a room cut to 9 bytes indexOf gives 1 and the error names
            // the Int8 at index 1; cut to 10 bytes it gives -1, as the Int8 has lost its value.
            const QString readerError = missing < 0
                ? QStringLiteral("Cannot create ArgList from QByteArray")
                : QStringLiteral("Cannot read %1 by index %2")
                      .arg(readerTypeName(form.expected.at(length)))
                      .arg(missing);
            expectFailureLog(form, log, readerError);
        }
    }
}

TEST(SerializerFormsTest, EveryItemOfAnotherTypeFailsAndKeepsTheOutput)
{
    for (const Form &form : forms()) {
        SCOPED_TRACE(form.name);
        const QList<qsizetype> bounds = itemBounds(form.expected);
        // With fewer than two bounds the loop would have no item to change, and the test would
        // pass without checking anything.
        ASSERT_GE(bounds.size(), 2);
        for (qsizetype index = 0; index + 1 < bounds.size(); ++index) {
            SCOPED_TRACE(index);
            const char tag = form.expected.at(bounds.at(index));
            // The partner tag has the same payload layout, so the list still parses and the
            // failure comes from the type check of this very item. A tag of another size would
            // split the following bytes differently and lead to another error. Zero means that no
            // partner is known.
            const char other = sameLayoutTag(tag);
            ASSERT_NE(other, 0) << int(tag);
            QByteArray retagged = form.expected;
            retagged[bounds.at(index)] = other;
            LogCapture log;
            const Outcome outcome = form.read(retagged);
            EXPECT_FALSE(outcome.ok);
            EXPECT_TRUE(outcome.outputIntact);
            expectFailureLog(
                form, log,
                QStringLiteral("Cannot read %1 by index %2").arg(readerTypeName(tag)).arg(index));
        }
    }
}

TEST(SerializerFormsTest, NullValuesAreEmptyArraysBothWays)
{
    struct Case
    {
        const char *name;
        QByteArray written;
        std::function<bool(bool *isNull)> readEmpty;
    };
    // These types have a null value. It is written as no bytes at all, and no bytes are read back
    // as null with success, unlike the types in the next test.
    const Case cases[] = {
        {"text message", TextMessageSerializer::toByteArray(TextMessage()),
         [](bool *isNull) {
             // Starts out as a filled message, so a null afterwards comes from the read; a reader
             // that returned true without touching v would be caught. The other cases do likewise.
             TextMessage v(1, 1, 1, 1, TextMessageType::Regular, TextMarkupType::TextPlain,
                           QString(), TextMessageProperties(), 1, 1);
             const bool ok = TextMessageSerializer::fromByteArray(QByteArray(), &v);
             *isNull = v.isNull();
             return ok;
         }},
        {"attachment", AttachmentSerializer::toByteArray(Attachment()),
         [](bool *isNull) {
             Attachment v(1, 1, 1, AttachmentState::Initial, QString(), 1, QByteArray(),
                          AttachmentProperties(), 1, 1);
             const bool ok = AttachmentSerializer::fromByteArray(QByteArray(), &v);
             *isNull = v.isNull();
             return ok;
         }},
        {"user", UserSerializer::toByteArray(User()),
         [](bool *isNull) {
             User v(1, QString(), QString(), UserStatus::Active, false, UserProperties(), 1, 1);
             const bool ok = UserSerializer::fromByteArray(QByteArray(), &v);
             *isNull = v.isNull();
             return ok;
         }},
        {"room", RoomSerializer::toByteArray(Room()),
         [](bool *isNull) {
             Room v(1, RoomType::Public, QString(), RoomProperties(), 1, 1);
             const bool ok = RoomSerializer::fromByteArray(QByteArray(), &v);
             *isNull = v.isNull();
             return ok;
         }},
        {"user picture", UserPictureSerializer::toByteArray(UserPicture()),
         [](bool *isNull) {
             UserPicture v(1, QByteArray(), UserPictureProperties(), 1, 1);
             const bool ok = UserPictureSerializer::fromByteArray(QByteArray(), &v);
             *isNull = v.isNull();
             return ok;
         }},
        {"user session info", UserSessionInfoSerializer::toByteArray(UserSessionInfo()),
         [](bool *isNull) {
             UserSessionInfo v(QByteArray("h"), 1, 1, ClientType::Web);
             const bool ok = UserSessionInfoSerializer::fromByteArray(QByteArray(), &v);
             *isNull = v.isNull();
             return ok;
         }},
        {"user to import", UserToImportSerializer::userToByteArray(UserToImport()),
         [](bool *isNull) {
             UserToImport v(QStringLiteral("u"), QString(), UserStatus::Active, false,
                            UserProperties(), {}, {});
             const bool ok = UserToImportSerializer::userFromByteArray(QByteArray(), &v);
             *isNull = v.isNull();
             return ok;
         }},
        {"video frame", SvcVideoFrameSerializer::toByteArray(SvcVideoFrame()),
         [](bool *isNull) {
             SvcVideoFrame v(1, true, {}, QSize(1, 1));
             const bool ok = SvcVideoFrameSerializer::fromByteArray(QByteArray(), &v);
             *isNull = v.isNull();
             return ok;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.written.isEmpty());
        LogCapture log;
        bool isNull = false;
        EXPECT_TRUE(c.readEmpty(&isNull));
        EXPECT_TRUE(isNull);
        EXPECT_TRUE(log.messages().isEmpty());
    }
}

TEST(SerializerFormsTest, EmptyArraysThatAreNoValueFail)
{
    // Health, pages, memberships and charts have no empty form: an empty
    // array is an empty list, which lacks every item.
    for (const Form &form : forms()) {
        // The log style doubles as the mark of types without an empty form. A type that logs this
        // way but accepts an empty array would need a mark of its own.
        if (form.logs != Logs::WrongArgs) {
            continue;
        }
        SCOPED_TRACE(form.name);
        LogCapture log;
        const Outcome outcome = form.read(QByteArray());
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.outputIntact);
        // An empty array parses as a list with no items, so the log shows "Wrong args" with an
        // empty list and not "Cannot create args".
        EXPECT_EQ(log.messages(QtCriticalMsg),
                  QStringList({QStringLiteral("Wrong args: \"ArgList[]\"")}));
    }
}

TEST(SerializerFormsTest, UserHashNeverLeavesAndAPeersHashIsKept)
{
    const User withHash(42, QStringLiteral("alice"), User::passwordHash(QStringLiteral("pw")),
                        UserStatus::Active, false, UserProperties(), 5, 6);
    const QByteArray written = UserSerializer::toByteArray(withHash);
    // Searches the whole output rather than one item, so the hash may not turn up in another field
    // either.
    EXPECT_EQ(written.indexOf(withHash.passwordHash().toUtf8()), -1);
    ArgList args;
    ASSERT_TRUE(ArgList::fromByteArray(written, &args));
    // The hash item stays in place and is only blank: eight items remain, and those behind index 2
    // keep their positions.
    EXPECT_EQ(args.count(), 8);
    // Not empty beforehand, so the check for emptiness proves that getString wrote to it.
    QString hashItem = QStringLiteral("not read");
    ASSERT_TRUE(args.getString(2, &hashItem));
    EXPECT_TRUE(hashItem.isEmpty());

    User read;
    ASSERT_TRUE(UserSerializer::fromByteArray(written, &read));
    EXPECT_EQ(read,
              User(42, QStringLiteral("alice"), QString(), UserStatus::Active, false,
                   UserProperties(), 5, 6));

    // What a peer sends in the item is read as sent.
    const QByteArray fromPeer = int64(42) + string(QStringLiteral("alice"))
        + string(QStringLiteral("peer hash")) + int8(0) + boolean(false)
        + bytes(UserProperties().toByteArray()) + int64(5) + int64(6);
    // Blanking happens on writing, not on reading. read still holds the former user here and is
    // overwritten.
    ASSERT_TRUE(UserSerializer::fromByteArray(fromPeer, &read));
    EXPECT_EQ(read.passwordHash(), QStringLiteral("peer hash"));
}

TEST(SerializerFormsTest, EnumerationsOutsideTheirTablesFallBackAfterTheirLog)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        // Reads the bytes and tells whether the fallback values were taken.
        std::function<bool(const QByteArray &)> readsFallback;
        // Compared as a whole and in order, so swapping the two conversions in the text message
        // reader breaks the first case, where 9 is logged before 77.
        QStringList logLines;
    };
    const Case cases[] = {
        // The markup is converted before the type.
        {"text message type and markup",
         int64(1) + int64(1) + int64(1) + int64(0) + int16(77) + int8(9)
             + string(QStringLiteral("t")) + bytes(TextMessageProperties().toByteArray()) + int64(1)
             + int64(1),
         [](const QByteArray &b) {
             TextMessage v;
             return TextMessageSerializer::fromByteArray(b, &v)
                 && v.textMessageType() == TextMessageType::Regular
                 && v.textMarkupType() == TextMarkupType::TextPlain;
         },
         {QStringLiteral("Unexpected value: 9"), QStringLiteral("Unexpected value: 77")}},
        {"attachment state",
         int64(1) + int64(1) + int64(1) + int8(99) + string(QStringLiteral("f")) + int64(1)
             + bytes(QByteArray()) + bytes(QByteArray()) + int64(1) + int64(1),
         [](const QByteArray &b) {
             Attachment v;
             return AttachmentSerializer::fromByteArray(b, &v)
                 && v.attachmentState() == AttachmentState::Initial;
         },
         {QStringLiteral("Unexpected intValue: 99")}},
        {"user status",
         int64(1) + string(QStringLiteral("u")) + string(QString()) + int8(7) + boolean(false)
             + bytes(QByteArray()) + int64(1) + int64(1),
         [](const QByteArray &b) {
             User v;
             // The fallback is Suspended and not Active, so an unknown status does not read as an
             // active user. In the same way an unknown room type below reads as Private and not as
             // Public.
             return UserSerializer::fromByteArray(b, &v) && v.status() == UserStatus::Suspended;
         },
         {QStringLiteral("Unexpected intValue: 7")}},
        {"room type",
         int64(1) + int8(5) + string(QStringLiteral("r")) + bytes(QByteArray()) + int64(1)
             + int64(1),
         [](const QByteArray &b) {
             Room v;
             return RoomSerializer::fromByteArray(b, &v) && v.roomType() == RoomType::Private;
         },
         {QStringLiteral("Unexpected value: 5")}},
        {"client type",
         bytes(QByteArray(16, 'h')) + int64(1) + uint32(1) + int8(9),
         [](const QByteArray &b) {
             UserSessionInfo v;
             return UserSessionInfoSerializer::fromByteArray(b, &v)
                 && v.clientType() == ClientType::Unknown;
         },
         {QStringLiteral("Unexpected intValue: 9")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_TRUE(c.readsFallback(c.bytes));
        EXPECT_EQ(log.messages(QtCriticalMsg), c.logLines);
    }
}
