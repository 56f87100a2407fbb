#include "SmtpServerOptionsChangedEvent.h"

#include "impl/MessageCodec.h"
#include "prime/ToStringBuilder.h"

namespace client_server_protocol {

SmtpServerOptionsChangedEvent::SmtpServerOptionsChangedEvent()
    : NetworkMessage(kType, true)
{ }

SmtpServerOptionsChangedEvent::SmtpServerOptionsChangedEvent(
    const SmtpServerOptions &smtpServerOptions)
    : NetworkMessage(kType, false)
    , m_smtpServerOptions(smtpServerOptions)
{ }

QUORIX_MESSAGE_FROM_ARGS(SmtpServerOptionsChangedEvent)
QUORIX_MESSAGE_TO_ARGS(SmtpServerOptionsChangedEvent)

QString SmtpServerOptionsChangedEvent::toString() const
{
    ToStringBuilder builder(QStringLiteral("SmtpServerOptionsChangedEvent"));
    builder.add(QStringLiteral("m_isNull"), isNull());
    builder.add(QStringLiteral("m_smtpServerOptions.toString()"), m_smtpServerOptions.toString());
    return builder.toString();
}

} // namespace client_server_protocol
