/*
 * Checks how LDAP messages are turned into bytes and back, without a network. Requests are
 * compared with fixed hex strings, while responses are built with BerWriter through two small
 * helpers and then decoded. The later tests follow the way of received data: takeMessage cuts
 * whole messages from a growing buffer, frameMessage measures one in place, and decodeResponse
 * accepts exactly one message within the range it is given.
 */
#include <LdapSearchEqualityMatchFilter.h>
#include <LdapSearchParameters.h>
#include <LdapSearchPresentFilter.h>
#include <impl/LdapMessageCodec.h>

#include <BerWriter.h>

#include <gtest/gtest.h>

using ldap_impl::LdapMessageCodec;
using ldap_impl::LdapResponse;

TEST(LdapMessageCodecTest, RequestsHaveTheProtocolsByteForm)
{
    // The outer length 0x12 covers the message id (3 octets) and the request (2 + 13). Inside are
    // version 3, the name as an octet string, and the password under context tag 0, which marks a
    // simple bind.
    EXPECT_EQ(LdapMessageCodec::bindRequest(1, "cn=a", "pw").toHex(),
              QByteArray("3012020101600d020103"
                         "0404636e3d61"
                         "80027077"));
    // An unbind request has no content, so 42 00 is the whole operation.
    EXPECT_EQ(LdapMessageCodec::unbindRequest(7).toHex(), QByteArray("30050201074200"));

    // The negative limits -5 and -1 must go out as 0, the two 020100 after the scope and the alias
    // setting, because the protocol allows no negative value there.
    const LdapSearchParameters present(
        "dc=x", LdapSearchParameters::WholeSubtree, LdapSearchParameters::DerefAlways, -5, -1,
        false, QSharedPointer<LdapSearchPresentFilter>::create("uid"), {"cn"});
    EXPECT_EQ(LdapMessageCodec::searchRequest(2, present).toHex(),
              QByteArray("3025020102632004046463"
                         "3d78"
                         "0a01020a0103020100020100010100"
                         "870375696430040402636e"));

    // The opposite corner: an empty base is still written as 0400, the limits 10 and 8 as 0a and
    // 08, and true as ff. The value in the filter keeps its UTF-8 octets, 64 c3 a4, and an empty
    // attribute list remains as 3000 instead of being left out.
    const LdapSearchParameters equality(
        "", LdapSearchParameters::BaseObject, LdapSearchParameters::NeverDerefAliases, 10, 8, true,
        QSharedPointer<LdapSearchEqualityMatchFilter>::create("uid", QByteArray("d\xc3\xa4")), {});
    EXPECT_EQ(LdapMessageCodec::searchRequest(3, equality).toHex(),
              QByteArray("302402010363"
                         "1f"
                         "0400"
                         "0a0100"
                         "0a0100"
                         "02010a"
                         "020108"
                         "0101ff"
                         "a30a"
                         "0403756964"
                         "040364c3a4"
                         "3000"));
}

namespace {

// Builds a response that carries a plain result: the code, an empty matched DN and the diagnostic
// text. 0x60 marks an application tag of constructed form, so tag 1 gives 0x61, a bind response,
// and tag 5 gives 0x65, the end of a search. Ids and codes are not checked, which lets the tests
// build invalid ones.
QByteArray result(int applicationTag, qint64 id, int code, const QByteArray &diagnostic)
{
    const QByteArray content = BerWriter::integer(code, BerWriter::Enumerated)
        + BerWriter::octetString("") + BerWriter::octetString(diagnostic);
    return BerWriter::sequence(BerWriter::integer(id)
                               + BerWriter::sequence(content, 0x60 | applicationTag));
}

// Builds one attribute of an entry, its type followed by the set of values. An empty list still
// yields a set, 31 00, so an attribute without values can be tested.
QByteArray attribute(const QByteArray &type, const QList<QByteArray> &values)
{
    QByteArray set;
    for (const QByteArray &value : values) {
        set += BerWriter::octetString(value);
    }
    return BerWriter::sequence(BerWriter::octetString(type)
                               + BerWriter::sequence(set, BerWriter::Set));
}

} // namespace

TEST(LdapMessageCodecTest, ResponsesDecodeAndMalformedOnesAreRefused)
{
    // 300 zero bytes need a length of two octets, 82 01 2c, and would come back empty if the value
    // were treated as zero-terminated text.
    const QByteArray photo(300, '\x00');
    const QByteArray entry = BerWriter::sequence(
        BerWriter::integer(4)
        + BerWriter::sequence(BerWriter::octetString("uid=dana,dc=x")
                                  + BerWriter::sequence(attribute("uid", {"dana"})
                                                        + attribute("jpegPhoto", {photo})
                                                        + attribute("mail", {})),
                              0x64));
    LdapResponse response;
    ASSERT_TRUE(LdapMessageCodec::decodeResponse(entry, &response));
    EXPECT_EQ(response.type, LdapResponse::SearchResultEntry);
    EXPECT_EQ(response.messageId, 4);
    EXPECT_EQ(response.entry.objectName(), QString("uid=dana,dc=x"));
    ASSERT_EQ(response.entry.attributes().size(), 3);
    EXPECT_EQ(response.entry.attributes()[1].values(), QList<QByteArray> {photo});
    // An attribute without values stays in the list instead of being dropped or refused.
    EXPECT_TRUE(response.entry.attributes()[2].values().isEmpty());

    // The same response object is used again, so the type, code and text checked here must replace
    // those of the entry.
    ASSERT_TRUE(LdapMessageCodec::decodeResponse(result(5, 9, 4, "limit"), &response));
    EXPECT_EQ(response.type, LdapResponse::SearchResultDone);
    EXPECT_EQ(response.resultCode, 4);
    EXPECT_EQ(response.diagnosticMessage, QString("limit"));

    ASSERT_TRUE(LdapMessageCodec::decodeResponse(result(1, 1, 49, ""), &response));
    EXPECT_EQ(response.type, LdapResponse::BindResponse);
    EXPECT_EQ(response.resultCode, 49);

    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // The rows go from the envelope inwards: bytes around the message, its id, the operation, then
    // the parts of a result and of an entry. 0x80000000 is one more than the largest id the
    // protocol allows, 2147483647. In the row about the set, the values sit in a sequence, 30 in
    // place of 31.
    const Case refused[] = {
        {"trailing bytes", result(1, 1, 0, "") + "x"},
        {"no operation", BerWriter::sequence(BerWriter::integer(1))},
        {"negative id", result(1, -1, 0, "")},
        {"id beyond 31 bits", result(1, 0x80000000LL, 0, "")},
        {"negative result code", result(1, 1, -3, "")},
        {"universal operation", BerWriter::sequence(BerWriter::integer(1) + BerWriter::integer(1))},
        {"result without diagnostic",
         BerWriter::sequence(BerWriter::integer(1)
                             + BerWriter::sequence(BerWriter::integer(0, BerWriter::Enumerated)
                                                       + BerWriter::octetString(""),
                                                   0x61))},
        {"attribute values not a set",
         BerWriter::sequence(
             BerWriter::integer(2)
             + BerWriter::sequence(BerWriter::octetString("dc=x")
                                       + BerWriter::sequence(BerWriter::sequence(
                                           BerWriter::octetString("uid")
                                           + BerWriter::sequence(BerWriter::octetString("a")))),
                                   0x64))},
        {"value not an octet string",
         BerWriter::sequence(
             BerWriter::integer(2)
             + BerWriter::sequence(
                 BerWriter::octetString("dc=x")
                     + BerWriter::sequence(BerWriter::sequence(
                         BerWriter::octetString("uid")
                         + BerWriter::sequence(BerWriter::integer(1), BerWriter::Set))),
                 0x64))},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        // The decoder has to look at every level, as the last rows are well-formed BER and wrong
        // solely in the type of an inner element.
        EXPECT_FALSE(LdapMessageCodec::decodeResponse(c.bytes, &response));
    }
}

TEST(LdapMessageCodecTest, ResponsesDecodeInPlaceOnlyWithinTheirOwnBytes)
{
    const QByteArray bind = result(1, 1, 0, "");
    const QByteArray done = result(5, 2, 0, QByteArray(200, 'd'));
    // The two leading bytes make sure that an offset is really applied, since no message starts at
    // 0.
    const QByteArray buffer = "xx" + bind + done;
    struct Case
    {
        const char *name;
        qsizetype offset;
        qsizetype size;
        bool ok;
        qint64 messageId;
    };
    // The bind response is 14 octets long and the search result 217, so the messages start at 2
    // and 16 and the buffer ends at 233. A size that is too small, covers both messages or reaches
    // to 234 is refused, as is an offset outside the buffer; none of these may read beyond the
    // range.
    const Case cases[] = {
        {"first message", 2, bind.size(), true, 1},
        {"second message", 2 + bind.size(), done.size(), true, 2},
        {"one byte short", 2, bind.size() - 1, false, 0},
        {"two messages at once", 2, bind.size() + done.size(), false, 0},
        {"offset in the middle of a message", 3, bind.size(), false, 0},
        {"size past the buffer", 2 + bind.size(), done.size() + 1, false, 0},
        {"negative offset", -1, bind.size(), false, 0},
        {"offset past the buffer", buffer.size() + 1, 0, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LdapResponse response;
        EXPECT_EQ(LdapMessageCodec::decodeResponse(buffer, c.offset, c.size, &response), c.ok);
        // The id is compared just for the accepted rows.
        if (c.ok) {
            EXPECT_EQ(response.messageId, c.messageId);
        }
    }
    qint64 size = 0;
    // Framing tolerates further bytes behind the message and reports where the first one ends, 14
    // octets here, whereas decoding refuses them.
    EXPECT_EQ(LdapMessageCodec::frameMessage(QByteArrayView(buffer).sliced(2), &size),
              LdapMessageCodec::TakeResult::Message);
    EXPECT_EQ(size, bind.size());
}

TEST(LdapMessageCodecTest, MessagesAreCutFromAStreamWhateverTheSplit)
{
    const QByteArray stream = result(1, 1, 0, "") + result(5, 2, 0, QByteArray(200, 'd'));
    // Every cut from 0 to the full length is tried, so it also falls inside identifiers, lengths
    // and between the messages. At 0 the first loop finds nothing, and at the full length it takes
    // both.
    for (int split = 0; split <= stream.size(); ++split) {
        SCOPED_TRACE(split);
        QByteArray buffer = stream.left(split);
        QList<QByteArray> messages;
        QByteArray message;
        // A message that is taken leaves the buffer, while an incomplete one has to stay there
        // untouched for the bytes added below.
        while (LdapMessageCodec::takeMessage(&buffer, &message)
               == LdapMessageCodec::TakeResult::Message) {
            messages.append(message);
        }
        buffer += stream.mid(split);
        while (LdapMessageCodec::takeMessage(&buffer, &message)
               == LdapMessageCodec::TakeResult::Message) {
            messages.append(message);
        }
        ASSERT_EQ(messages.size(), 2);
        // Joined again, the messages must give the stream, so no byte was lost, doubled or moved
        // across the border.
        EXPECT_EQ(messages[0] + messages[1], stream);
        EXPECT_TRUE(buffer.isEmpty());
    }
    // The identifier 02 is wrong for a message, so the answer is Invalid although the element
    // itself is cut short; waiting for more could not help.
    QByteArray notASequence = QByteArray::fromHex("0201");
    QByteArray message;
    EXPECT_EQ(LdapMessageCodec::takeMessage(&notASequence, &message),
              LdapMessageCodec::TakeResult::Invalid);
    // Dropping the two header octets of the integer leaves 7f ff ff ff, which here serves as a
    // length of 2147483647. It must be refused from the header alone, or the caller would go on
    // collecting bytes for it.
    QByteArray tooLarge = QByteArray::fromHex("3084") + BerWriter::integer(0x7fffffff).mid(2);
    EXPECT_EQ(LdapMessageCodec::takeMessage(&tooLarge, &message),
              LdapMessageCodec::TakeResult::Invalid);
}
