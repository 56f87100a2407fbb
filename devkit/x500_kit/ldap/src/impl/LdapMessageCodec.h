#pragma once

#include "../LdapSearchParameters.h"
#include "LdapResponse.h"

#include <QByteArray>
#include <QString>

namespace ldap_impl {

// The protocol's messages in their BER form: the requests the client sends
// and the responses it reads.
class LdapMessageCodec
{
public:
    // A message larger than this is taken as a broken stream.
    static constexpr qint64 MaxMessageSize = 64 * 1024 * 1024;

    static QByteArray bindRequest(qint64 messageId, const QString &dn, const QByteArray &password);
    static QByteArray searchRequest(qint64 messageId, const LdapSearchParameters &parameters);
    static QByteArray unbindRequest(qint64 messageId);

    enum class TakeResult { Message, NeedMore, Invalid };
    // Cuts the first whole message off the buffer.
    static TakeResult takeMessage(QByteArray *buffer, QByteArray *message);
    // Whether the bytes start with a whole message, and its size.
    static TakeResult frameMessage(QByteArrayView bytes, qint64 *size);
    // False when the bytes are not one well-formed message.
    static bool decodeResponse(const QByteArray &message, LdapResponse *response);
    // The same for the size bytes at offset in buffer, read in place.
    static bool decodeResponse(const QByteArray &buffer, qsizetype offset, qsizetype size,
                               LdapResponse *response);
};

} // namespace ldap_impl
