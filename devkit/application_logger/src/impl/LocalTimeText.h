#pragma once

#include <QtGlobal>

#include <cstddef>

namespace application_logger_impl {

// The local date and time of an instant, from an offset to UTC known
// beforehand. The C library's zone functions take locks and may read files,
// which a fault handler must not do; this needs neither.
class LocalTimeText
{
public:
    // "dd-MM-yyyy-hh-mm-ss"
    static constexpr size_t kFileStampSize = 19;
    static constexpr size_t kMaxTextDateSize = 32;
    // "hh:mm:ss:zzz"
    static constexpr size_t kLineTimeSize = 12;

    LocalTimeText(qint64 utcMillis, qint64 offsetSeconds);

    void writeFileStamp(char *out) const;
    // As Qt's text form of a local date and time: "Tue Mar 4 14:02:09 2025".
    size_t writeTextDate(char *out) const;
    void writeLineTime(char *out) const;

private:
    qint64 m_year = 0;
    int m_month = 0;
    int m_day = 0;
    // 0 for Sunday.
    int m_weekday = 0;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
    int m_millisecond = 0;
};

} // namespace application_logger_impl
