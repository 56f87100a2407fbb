/*
 * Keeps two text buffers and an atomic index to the current one, so that a reader never waits for
 * the writer.
 */
#include "impl/ThreadNameText.h"

#include <QByteArray>

#include <cstring>

namespace execution_monitor_impl {

void ThreadNameText::set(const QString &name)
{
    const QByteArray bytes = name.toUtf8();
    size_t size = qMin(size_t(bytes.size()), kMaxSize);
    // Never end inside a UTF-8 sequence.
    if (size < size_t(bytes.size())) {
        // bytes[size] is the first byte cut off. With a two-byte character at 254 and 255, size
        // drops from 255 to 254 and the whole character goes.
        while (size > 0 && (uchar(bytes[qsizetype(size)]) & 0xC0) == 0x80)
            --size;
    }
    const int next = 1 - m_current.load(std::memory_order_relaxed);
    std::memcpy(m_texts[next], bytes.constData(), size);
    m_sizes[next] = size;
    // Release order makes the text and size visible before the index that read() acquires.
    m_current.store(next, std::memory_order_release);
}

void ThreadNameText::read(const char **text, size_t *size) const
{
    const int current = m_current.load(std::memory_order_acquire);
    *text = m_texts[current];
    *size = m_sizes[current];
}

} // namespace execution_monitor_impl
