/*
 * Translates between LDAP messages and bytes and keeps no state between calls. Requests are built
 * from the inside out: fields are joined, wrapped in an operation tag and then, by message(), in a
 * sequence with the message id. For input, frameMessage() finds out whether a whole message has
 * arrived, and decodeResponse() checks the envelope and id before readResult() or readEntry()
 * takes the operation apart. Malformed input returns false and may leave the response partly
 * filled, so the return value has to be checked first.
 */
#include "LdapMessageCodec.h"

#include "../LdapSearchPresentFilter.h"

#include <BerElement.h>
#include <BerReader.h>
#include <BerWriter.h>

namespace ldap_impl {

namespace {

constexpr int ProtocolVersion = 3;

// Bare tag numbers. Requests combine them with 0x60 (application, constructed) or 0x40
// (application, primitive); responses are compared by number after a check of the class.
enum ApplicationTag : quint32 {
    BindRequestTag = 0,
    BindResponseTag = 1,
    UnbindRequestTag = 2,
    SearchRequestTag = 3,
    SearchResultEntryTag = 4,
    SearchResultDoneTag = 5,
    SearchResultReferenceTag = 19,
    ExtendedResponseTag = 24,
};

QByteArray message(qint64 messageId, const QByteArray &protocolOp)
{
    return BerWriter::sequence(BerWriter::integer(messageId) + protocolOp);
}

// Takes only the primitive form of universal tag 4, as LDAP does not allow octet strings in
// constructed form.
bool readOctetString(const BerElement &element, QByteArray *out)
{
    if (!element.is(BerElement::Universal, false, 4)) {
        return false;
    }
    *out = element.content();
    return true;
}

bool readUtf8String(const BerElement &element, QString *out)
{
    if (!element.is(BerElement::Universal, false, 4)) {
        return false;
    }
    *out = QString::fromUtf8(element.contentView());
    return true;
}

// LDAPResult: resultCode, matchedDN, diagnosticMessage, then optional parts
// that the client does not need.
bool readResult(const BerElement &op, LdapResponse *response)
{
    QList<BerElement> parts;
    if (!op.children(&parts) || parts.size() < 3) {
        return false;
    }
    qint64 code = 0;
    // Tag 10 is ENUMERATED; the range test keeps the cast to int below exact.
    if (!parts[0].is(BerElement::Universal, false, 10) || !parts[0].toInteger(&code) || code < 0
        || code > 0x7fffffff) {
        return false;
    }
    QByteArray matched;
    QByteArray diagnostic;
    if (!readOctetString(parts[1], &matched) || !readOctetString(parts[2], &diagnostic)) {
        return false;
    }
    // Result fields are written only after all three parts have passed.
    response->resultCode = static_cast<int>(code);
    response->matchedDn = QString::fromUtf8(matched);
    response->diagnosticMessage = QString::fromUtf8(diagnostic);
    return true;
}

// Expects a name and a sequence of attributes, each a pair of a type and a set of values. One
// malformed part rejects the whole entry, and response->entry is set only at the end.
bool readEntry(const BerElement &op, LdapResponse *response)
{
    QList<BerElement> parts;
    if (!op.children(&parts) || parts.size() != 2) {
        return false;
    }
    QString objectName;
    QList<BerElement> attributeElements;
    if (!readUtf8String(parts[0], &objectName) || !parts[1].is(BerElement::Universal, true, 16)
        || !parts[1].children(&attributeElements)) {
        return false;
    }
    QList<LdapAttribute> attributes;
    attributes.reserve(attributeElements.size());
    for (const BerElement &attributeElement : attributeElements) {
        QList<BerElement> typeAndValues;
        QString type;
        QList<BerElement> valueElements;
        if (!attributeElement.is(BerElement::Universal, true, 16)
            || !attributeElement.children(&typeAndValues) || typeAndValues.size() != 2
            || !readUtf8String(typeAndValues[0], &type)
            || !typeAndValues[1].is(BerElement::Universal, true, 17)
            || !typeAndValues[1].children(&valueElements)) {
            return false;
        }
        QList<QByteArray> values;
        values.reserve(valueElements.size());
        // An empty set is accepted and gives an attribute without values, as in the answer to a
        // typesOnly search.
        for (const BerElement &valueElement : valueElements) {
            QByteArray value;
            if (!readOctetString(valueElement, &value)) {
                return false;
            }
            values.append(value);
        }
        attributes.append(LdapAttribute(type, values));
    }
    response->entry = LdapSearchResultEntry(objectName, attributes);
    return true;
}

} // namespace

QByteArray LdapMessageCodec::bindRequest(qint64 messageId, const QString &dn,
                                         const QByteArray &password)
{
    // 0x80 is context tag 0 in primitive form, the choice of simple authentication.
    const QByteArray content = BerWriter::integer(ProtocolVersion)
        + BerWriter::octetString(dn.toUtf8()) + BerWriter::octetString(password, 0x80);
    return message(messageId, BerWriter::sequence(content, 0x60 | BindRequestTag));
}

QByteArray LdapMessageCodec::searchRequest(qint64 messageId, const LdapSearchParameters &parameters)
{
    // Without a filter every entry matches, as (objectClass=*) does.
    const QByteArray filter = parameters.filter()
        ? parameters.filter()->toBer()
        : LdapSearchPresentFilter(QStringLiteral("objectClass")).toBer();
    // Stays empty when no names are given and is then sent as 30 00.
    QByteArray attributes;
    for (const QString &name : parameters.attributes()) {
        attributes += BerWriter::octetString(name.toUtf8());
    }
    // The server tells these fields apart by position, so their order must not change.
    const QByteArray content = BerWriter::octetString(parameters.baseObject().toUtf8())
        + BerWriter::integer(parameters.scope(), BerWriter::Enumerated)
        + BerWriter::integer(parameters.derefAliases(), BerWriter::Enumerated)
        + BerWriter::integer(parameters.sizeLimit())
        + BerWriter::integer(parameters.timeLimitSeconds())
        + BerWriter::boolean(parameters.typesOnly()) + filter + BerWriter::sequence(attributes);
    return message(messageId, BerWriter::sequence(content, 0x60 | SearchRequestTag));
}

QByteArray LdapMessageCodec::unbindRequest(qint64 messageId)
{
    // The operation has no content: with message id 5 the whole message is 30 05 02 01 05 42 00.
    return message(messageId, BerWriter::element(0x40 | UnbindRequestTag, QByteArray()));
}

// Moves one whole message from the front of buffer into message; with any other result both stay
// as they were.
LdapMessageCodec::TakeResult LdapMessageCodec::takeMessage(QByteArray *buffer, QByteArray *message)
{
    qint64 size = 0;
    const TakeResult taken = frameMessage(*buffer, &size);
    if (taken == TakeResult::Message) {
        *message = buffer->left(size);
        buffer->remove(0, size);
    }
    return taken;
}

LdapMessageCodec::TakeResult LdapMessageCodec::frameMessage(QByteArrayView bytes, qint64 *size)
{
    if (bytes.isEmpty()) {
        return TakeResult::NeedMore;
    }
    // One byte is enough to turn away a peer that does not speak LDAP: an HTTP answer starts with
    // 48, not 30.
    if (static_cast<quint8>(bytes.at(0)) != BerWriter::Sequence) {
        return TakeResult::Invalid;
    }
    switch (BerReader::frameElement(bytes, MaxMessageSize, size)) {
    case BerReader::Framing::Incomplete:
        return TakeResult::NeedMore;
    case BerReader::Framing::Invalid:
        return TakeResult::Invalid;
    case BerReader::Framing::Complete:
        break;
    }
    return TakeResult::Message;
}

bool LdapMessageCodec::decodeResponse(const QByteArray &bytes, LdapResponse *response)
{
    return decodeResponse(bytes, 0, bytes.size(), response);
}

bool LdapMessageCodec::decodeResponse(const QByteArray &buffer, qsizetype offset, qsizetype size,
                                      LdapResponse *response)
{
    // Compares with a difference because offset + size could overflow; the test before it keeps
    // that difference from being negative.
    if (offset < 0 || size < 0 || offset > buffer.size() || size > buffer.size() - offset) {
        return false;
    }
    BerReader reader(buffer, offset, offset + size);
    BerElement envelope;
    // atEnd() makes the element fill the given range exactly, so bytes after it are an error.
    if (!reader.readElement(&envelope) || !reader.atEnd()
        || !envelope.is(BerElement::Universal, true, 16)) {
        return false;
    }
    QList<BerElement> parts;
    // More than two parts are allowed, since optional controls may follow the operation; they are
    // not read.
    if (!envelope.children(&parts) || parts.size() < 2) {
        return false;
    }
    qint64 messageId = 0;
    // 0 is valid, as unsolicited notices carry it. Refusing negative ids leaves -1 free for the
    // client to mark that no bind is pending.
    if (!parts[0].is(BerElement::Universal, false, 2) || !parts[0].toInteger(&messageId)
        || messageId < 0 || messageId > 0x7fffffff) {
        return false;
    }
    *response = LdapResponse();
    response->messageId = messageId;
    const BerElement &op = parts[1];
    if (op.tagClass() != BerElement::Application) {
        return false;
    }
    switch (op.tagNumber()) {
    case BindResponseTag:
        response->type = LdapResponse::BindResponse;
        return op.isConstructed() && readResult(op, response);
    case SearchResultEntryTag:
        response->type = LdapResponse::SearchResultEntry;
        return op.isConstructed() && readEntry(op, response);
    case SearchResultDoneTag:
        response->type = LdapResponse::SearchResultDone;
        return op.isConstructed() && readResult(op, response);
    case SearchResultReferenceTag:
        response->type = LdapResponse::SearchResultReference;
        // The references themselves are not read; the type is enough for the client to pass over
        // the message.
        return op.isConstructed();
    case ExtendedResponseTag:
        response->type = LdapResponse::ExtendedResponse;
        return op.isConstructed() && readResult(op, response);
    default:
        // An operation unknown here still decodes, so the client ignores it and keeps the
        // connection, where false would end it as a protocol error.
        response->type = LdapResponse::Other;
        return true;
    }
}

} // namespace ldap_impl
