#pragma once

namespace storage_impl {

// Where a storage operation reports from, taken at the caller when used as a
// default argument. The standard library's form is not available with every
// compiler the project builds with.
class SourceLocation
{
public:
    static constexpr SourceLocation current(const char *file = __builtin_FILE(),
                                            int line = __builtin_LINE(),
                                            const char *function = __builtin_FUNCTION())
    {
        return SourceLocation(file, line, function);
    }

    constexpr const char *file_name() const { return m_file; }
    constexpr int line() const { return m_line; }
    constexpr const char *function_name() const { return m_function; }

private:
    constexpr SourceLocation(const char *file, int line, const char *function)
        : m_file(file)
        , m_line(line)
        , m_function(function)
    { }

    const char *m_file;
    int m_line;
    const char *m_function;
};

} // namespace storage_impl
