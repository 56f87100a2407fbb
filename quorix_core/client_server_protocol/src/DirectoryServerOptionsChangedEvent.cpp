/*
 * Announces changed directory server options, with argument conversion from the macros and a
 * hand-written text form.
 */
#include "DirectoryServerOptionsChangedEvent.h"

#include "impl/MessageCodec.h"
#include "prime/ToStringBuilder.h"

namespace client_server_protocol {

// Passing true marks the event as null; the public constructor passes false, even when the options
// it is given are themselves null.
DirectoryServerOptionsChangedEvent::DirectoryServerOptionsChangedEvent()
    : NetworkMessage(kType, true)
{ }

DirectoryServerOptionsChangedEvent::DirectoryServerOptionsChangedEvent(
    const DirectoryServerOptions &directoryServerOptions)
    : NetworkMessage(kType, false)
    , m_directoryServerOptions(directoryServerOptions)
{ }

QUORIX_MESSAGE_FROM_ARGS(DirectoryServerOptionsChangedEvent)
QUORIX_MESSAGE_TO_ARGS(DirectoryServerOptionsChangedEvent)

QString DirectoryServerOptionsChangedEvent::toString() const
{
    // Prints the options through their own toString(), because the field table gives them
    // Print::None.
    ToStringBuilder builder(QStringLiteral("DirectoryServerOptionsChangedEvent"));
    builder.add(QStringLiteral("m_isNull"), isNull());
    builder.add(QStringLiteral("m_directoryServerOptions.toString()"),
                m_directoryServerOptions.toString());
    return builder.toString();
}

} // namespace client_server_protocol
