#pragma once

#include <QString>

#include <atomic>
#include <cstddef>

namespace execution_monitor_impl {

// A thread's object name in UTF-8, readable in a signal handler while the
// thread may be renamed from another one. A longer name is cut at a
// character boundary.
class ThreadNameText
{
public:
    static constexpr size_t kMaxSize = 255;

    // One writer at a time.
    void set(const QString &name);
    // Signal-safe. Only two renames during one read could mix their texts.
    void read(const char **text, size_t *size) const;

private:
    char m_texts[2][kMaxSize] = {};
    size_t m_sizes[2] = {};
    std::atomic<int> m_current {0};
};

} // namespace execution_monitor_impl
