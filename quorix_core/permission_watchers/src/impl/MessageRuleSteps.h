#pragma once

#include "Attachment.h"
#include "Permission.h"
#include "PermissionState.h"
#include "TextMessage.h"
#include "TextMessageType.h"

#include <optional>

class Engine;

namespace permission_watchers_impl {

// The steps that the message, attachment and call rules have in common:
// reading the object a request names (a missing one ends the rule with its
// engine text), the extra right an issue or a meeting needs, and the tests of
// role and membership.
class MessageRuleSteps
{
public:
    struct FoundTextMessage
    {
        TextMessage textMessage;
        // Set when the message is gone; it is then the rule's answer.
        std::optional<Permission> denial;
    };

    struct FoundAttachment
    {
        Attachment attachment;
        TextMessage textMessage;
        // Set when the attachment or its message is gone.
        std::optional<Permission> denial;
    };

    static FoundTextMessage findTextMessage(qint64 textMessageId, Engine *engine);
    static FoundAttachment findAttachmentWithTextMessage(qint64 attachmentId, Engine *engine);

    // An issue or a meeting needs its own creation right besides the right
    // to write; the denial of that right, or nothing for a regular message
    // and for a granted right.
    static std::optional<Permission> typedCreationDenial(TextMessageType textMessageType,
                                                         qint64 roomId, bool isInDiscussion,
                                                         qint64 userId, Engine *engine);

    // Granted with an empty reason for a granted state, else denied with an
    // empty reason: inherited has been resolved away by then, and counts as no.
    static Permission grantedIf(PermissionState state);
    static bool isGranted(PermissionState state) { return state == PermissionState::Granted; }

    // An active administrator, or else the moderator of the room; the
    // moderator test logs a missing membership.
    static bool isActiveAdminOrRoomModerator(qint64 userId, qint64 roomId, Engine *engine);
    static bool isMember(qint64 userId, qint64 roomId, Engine *engine);

    // The answers of the ownership tests, word for word as clients know them.
    static Permission notTextMessageOwnerDenial();
    static Permission notAttachmentOwnerDenial();
};

} // namespace permission_watchers_impl
