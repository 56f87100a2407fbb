/*
 * Converts the raw strings of a message context once per thread: a pointer's hash picks one slot,
 * and a miss overwrites whatever that slot held.
 */
#include "impl/ContextTextCache.h"

#include "LogEvent.h"

#include <functional>

namespace application_logger_impl {

ContextTextCache &ContextTextCache::forCurrentThread()
{
    thread_local ContextTextCache cache;
    return cache;
}

const QString &ContextTextCache::text(const char *raw)
{
    return slotFor(raw, false).texts.text;
}

const ContextTextCache::Texts &ContextTextCache::function(const char *raw)
{
    return slotFor(raw, true).texts;
}

ContextTextCache::Slot &ContextTextCache::slotFor(const char *raw, bool isFunction)
{
    Slot *table = isFunction ? m_functionSlots : m_textSlots;
    Slot &slot = table[std::hash<const char *>()(raw) % kSlots];
    if (slot.pointer == raw && slot.bytes == raw)
        return slot;
    // Pointers that share a slot evict each other, so a reference returned earlier then shows the
    // new texts; copy it before the next lookup.
    slot.pointer = raw;
    slot.bytes = QByteArray(raw);
    slot.texts.text = QString::fromUtf8(slot.bytes);
    slot.texts.shortFunctionName
        = isFunction ? LogEvent::shortFunctionNameOf(slot.texts.text) : QString();
    return slot;
}

} // namespace application_logger_impl
