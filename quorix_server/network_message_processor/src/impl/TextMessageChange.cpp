/*
 * Shared steps for handlers that alter a stored text message. The caller supplies only the
 * alteration, while the lookup, the modification mark and the store stay in one fixed order here.
 */
#include "impl/TextMessageChange.h"

#include "Engine.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "TextMessageProperties.h"

namespace network_message_processor_impl {

bool changeTextMessage(Engine *engine, qint64 userId, qint64 textMessageId,
                       const std::function<void(TextMessage &)> &change)
{
    TextMessageEngine *textMessageEngine = engine->textMessageEngine();
    TextMessage textMessage = textMessageEngine->findTextMessageByTextMessageId(textMessageId);
    if (textMessage.isNull()) {
        return false;
    }
    // change runs at most once and before this function returns, so it may capture the caller's
    // locals by reference.
    change(textMessage);
    textMessage.markModifiedBy(userId);
    textMessageEngine->updateTextMessage(textMessage);
    return true;
}

void copyAuthoredProperties(const TextMessageProperties &sent, TextMessageProperties *properties)
{
    // All six are overwritten, also by whatever sent holds for a field the client left out.
    properties->setPriority(sent.priority());
    properties->setIssueType(sent.issueType());
    properties->setIssueStatus(sent.issueStatus());
    properties->setIssueAssignees(sent.issueAssignees());
    properties->setDateTimeDuration(sent.dateTimeDuration());
    properties->setRepliedToTextMessageId(sent.repliedToTextMessageId());
}

QString textMessageNotFoundWithoutFullStopText(qint64 textMessageId)
{
    return QStringLiteral("TextMessage not found by textMessageId=")
        + QString::number(textMessageId);
}

} // namespace network_message_processor_impl
