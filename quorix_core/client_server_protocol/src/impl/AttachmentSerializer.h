#pragma once

#include <QByteArray>

#include "Attachment.h"
#include "AttachmentList.h"

namespace client_server_protocol {

// Attachments inside payloads: one attachment as an ArgList of its ten
// fields, a list as one ByteArray item per attachment. A null attachment is
// an empty array both ways.
class AttachmentSerializer
{
public:
    AttachmentSerializer() = delete;

    // The readers change out only when they return true.
    static bool fromByteArray(const QByteArray &bytes, Attachment *out);
    static bool fromByteArray(const QByteArray &bytes, AttachmentList *out);

    static QByteArray toByteArray(const Attachment &attachment);
    static QByteArray toByteArray(const AttachmentList &attachments);
};

} // namespace client_server_protocol
