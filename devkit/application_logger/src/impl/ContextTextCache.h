#pragma once

#include <QByteArray>
#include <QString>

namespace application_logger_impl {

// The file, function and category texts of a message context are nearly
// always string literals, so the same few pointers come again and again.
// Keeping their converted texts per thread spares the allocations of every
// line; each hit is checked against the bytes, so a reused buffer with new
// contents is converted afresh.
class ContextTextCache
{
public:
    struct Texts
    {
        QString text;
        // Only for function signatures.
        QString shortFunctionName;
    };

    static ContextTextCache &forCurrentThread();

    const QString &text(const char *raw);
    const Texts &function(const char *raw);

private:
    static constexpr int kSlots = 256;

    struct Slot
    {
        const char *pointer = nullptr;
        QByteArray bytes;
        Texts texts;
    };

    Slot &slotFor(const char *raw, bool isFunction);

    Slot m_textSlots[kSlots];
    Slot m_functionSlots[kSlots];
};

} // namespace application_logger_impl
