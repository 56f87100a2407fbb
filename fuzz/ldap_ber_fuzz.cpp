// Reads arbitrary bytes as BER elements and as a stream of directory
// protocol responses. The framing and the element reader must agree on
// where every element ends, and a decoded search entry, written again,
// must decode to the same entry.
#include <BerElement.h>
#include <BerReader.h>
#include <BerWriter.h>
#include <impl/LdapMessageCodec.h>

#include <cstdlib>

using ldap_impl::LdapMessageCodec;
using ldap_impl::LdapResponse;

namespace {

// Walks the same bytes twice in step: rest is framed and shortened from the front, while reader
// keeps its own position in the full input. Neither is told where the other stands, so a
// disagreement about a length shows up.
void checkElements(const QByteArray &bytes)
{
    QByteArray rest = bytes;
    BerReader reader(bytes);
    while (!rest.isEmpty()) {
        qint64 size = 0;
        // The cast comes before the shift because 1 << 40 does not fit an int. The value, about
        // 1.1e12, is far beyond the length of an input.
        const BerReader::Framing framing = BerReader::frameElement(rest, qint64(1) << 40, &size);
        BerElement element;
        const bool read = reader.readElement(&element);
        // Works in both directions: the reader may not accept what the framing calls anything but
        // Complete, nor refuse what it calls Complete.
        if (read != (framing == BerReader::Framing::Complete)) {
            std::abort();
        }
        if (!read) {
            return;
        }
        // An element has at least a tag and a length byte, so its content is strictly shorter than
        // the whole: 04 01 61 has size 3 and content 1. A size above zero also makes the loop end.
        if (size <= 0 || size > rest.size() || element.content().size() >= size) {
            std::abort();
        }
        QList<BerElement> children;
        if (element.children(&children)) {
            qint64 total = 0;
            for (const BerElement &child : children) {
                total += child.content().size();
            }
            // Each child spends bytes of the parent's content on its own tag and length. In 30 06
            // 04 01 61 04 01 62 the content is 6 bytes and the children's contents add up to 2.
            if (total > element.content().size()) {
                std::abort();
            }
        }
        rest.remove(0, size);
    }
    if (!reader.atEnd()) {
        std::abort();
    }
}

// Builds from the inside out, since a length stands before the content it counts: values into a
// set, type and set into an attribute, then the entry, then the message with its id.
QByteArray encodeEntry(const LdapResponse &response)
{
    QByteArray attributes;
    for (const LdapAttribute &attribute : response.entry.attributes()) {
        QByteArray values;
        for (const QByteArray &value : attribute.values()) {
            values += BerWriter::octetString(value);
        }
        attributes += BerWriter::sequence(BerWriter::octetString(attribute.type().toUtf8())
                                          + BerWriter::sequence(values, BerWriter::Set));
    }
    // 0x64 replaces the default sequence tag on the inner element; the decoder must recognise it
    // as a search entry.
    return BerWriter::sequence(
        BerWriter::integer(response.messageId)
        + BerWriter::sequence(BerWriter::octetString(response.entry.objectName().toUtf8())
                                  + BerWriter::sequence(attributes),
                              0x64));
}

// takeMessage cuts messages off the front of buffer while bytes stays whole, and offset marks the
// same place in it.
void checkResponses(const QByteArray &bytes)
{
    QByteArray buffer = bytes;
    QByteArray message;
    qsizetype offset = 0;
    while (LdapMessageCodec::takeMessage(&buffer, &message)
           == LdapMessageCodec::TakeResult::Message) {
        if (message.isEmpty() || message.size() > bytes.size()) {
            std::abort();
        }
        // The client frames and decodes where the message lies in its
        // buffer; that must agree with the message cut out.
        qint64 size = 0;
        if (LdapMessageCodec::frameMessage(QByteArrayView(bytes).sliced(offset), &size)
                != LdapMessageCodec::TakeResult::Message
            || size != message.size()) {
            std::abort();
        }
        LdapResponse response;
        LdapResponse inPlace;
        const bool decoded = LdapMessageCodec::decodeResponse(message, &response);
        // Both decoders must reach the same verdict; the fields are compared only after a success.
        if (LdapMessageCodec::decodeResponse(bytes, offset, size, &inPlace) != decoded
            || (decoded
                && (inPlace.type != response.type || inPlace.messageId != response.messageId
                    || !(inPlace.entry == response.entry)
                    || inPlace.resultCode != response.resultCode))) {
            std::abort();
        }
        // Advanced before the continue below, so that a message that does not decode is stepped
        // over in bytes as well.
        offset += size;
        if (!decoded) {
            continue;
        }
        if (response.messageId < 0 || response.messageId > 0x7fffffff) {
            std::abort();
        }
        if (response.type == LdapResponse::SearchResultEntry) {
            LdapResponse again;
            // Entries are compared, not bytes: BER allows several forms of one length, and the
            // input may use another than the writer does.
            if (!LdapMessageCodec::decodeResponse(encodeEntry(response), &again)
                || again.type != LdapResponse::SearchResultEntry
                || again.messageId != response.messageId || !(again.entry == response.entry)) {
                std::abort();
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkElements(bytes);
    checkResponses(bytes);
    return 0;
}
