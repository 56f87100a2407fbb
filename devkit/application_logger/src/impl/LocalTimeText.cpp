/*
 * Splits a UTC instant and a given offset into calendar fields by integer arithmetic alone, then
 * prints them into the caller's buffer. The constructor does all the calendar work; the writers
 * only copy digits and names. They add no terminating zero and check no size, so the buffer must
 * have room for the matching size constant of the class.
 */
#include "impl/LocalTimeText.h"

namespace application_logger_impl {

namespace {

constexpr qint64 kMillisPerDay = 86400000;

const char kDayNames[7][4] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char kMonthNames[12][4]
    = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Rounds down where C++ division rounds toward zero: -1 by 86400000 gives 0, which is above -1 and
// so becomes -1. Instants before 1970 thus keep a time of day that is not negative. The divisor
// must be positive.
qint64 floorDivide(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

char *writeTwoDigits(char *out, int value)
{
    *out++ = char('0' + value / 10 % 10);
    *out++ = char('0' + value % 10);
    return out;
}

char *writeDecimal(char *out, qint64 value)
{
    if (value < 0) {
        *out++ = '-';
        value = -value;
    }
    char digits[20];
    int count = 0;
    do {
        // Digits arrive lowest first and are copied out in reverse; the do loop makes zero print
        // as one digit.
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

} // namespace

LocalTimeText::LocalTimeText(qint64 utcMillis, qint64 offsetSeconds)
{
    const qint64 localMillis = utcMillis + offsetSeconds * 1000;
    const qint64 days = floorDivide(localMillis, kMillisPerDay);
    const qint64 millisOfDay = localMillis - days * kMillisPerDay;
    m_hour = int(millisOfDay / 3600000);
    m_minute = int(millisOfDay / 60000 % 60);
    m_second = int(millisOfDay / 1000 % 60);
    m_millisecond = int(millisOfDay % 1000);
    // 1970-01-01 was a Thursday.
    m_weekday = int(days + 4 - floorDivide(days + 4, 7) * 7);

    // Days to the civil calendar, counted in 400-year eras from 0000-03-01.
    const qint64 shifted = days + 719468;
    // Day 0 as an example: 719468 gives era 4, day of era 135080, year of era 369 and day of year
    // 306; month 10 from March is January, day 1, and the year is 369 + 1600 + 1 = 1970.
    const qint64 era = floorDivide(shifted, 146097);
    const qint64 dayOfEra = shifted - era * 146097;
    const qint64 yearOfEra
        = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Years that begin in March put the leap day last, so one formula gives the month starts of
    // all years.
    const qint64 monthFromMarch = (5 * dayOfYear + 2) / 153;
    m_day = int(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    m_month = int(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    // January and February close a March-based year but belong to the next civil one.
    m_year = yearOfEra + era * 400 + (m_month <= 2 ? 1 : 0);
}

void LocalTimeText::writeFileStamp(char *out) const
{
    out = writeTwoDigits(out, m_day);
    *out++ = '-';
    out = writeTwoDigits(out, m_month);
    *out++ = '-';
    // Keeps the year at four digits, so the stamp has its fixed length.
    const int year = int(m_year % 10000);
    out = writeTwoDigits(out, year / 100);
    out = writeTwoDigits(out, year % 100);
    *out++ = '-';
    out = writeTwoDigits(out, m_hour);
    *out++ = '-';
    out = writeTwoDigits(out, m_minute);
    *out++ = '-';
    writeTwoDigits(out, m_second);
}

size_t LocalTimeText::writeTextDate(char *out) const
{
    char *const begin = out;
    for (int i = 0; i < 3; ++i)
        *out++ = kDayNames[m_weekday][i];
    *out++ = ' ';
    for (int i = 0; i < 3; ++i)
        *out++ = kMonthNames[m_month - 1][i];
    *out++ = ' ';
    out = writeDecimal(out, m_day);
    *out++ = ' ';
    out = writeTwoDigits(out, m_hour);
    *out++ = ':';
    out = writeTwoDigits(out, m_minute);
    *out++ = ':';
    out = writeTwoDigits(out, m_second);
    *out++ = ' ';
    out = writeDecimal(out, m_year);
    return size_t(out - begin);
}

void LocalTimeText::writeLineTime(char *out) const
{
    out = writeTwoDigits(out, m_hour);
    *out++ = ':';
    out = writeTwoDigits(out, m_minute);
    *out++ = ':';
    out = writeTwoDigits(out, m_second);
    *out++ = ':';
    *out++ = char('0' + m_millisecond / 100);
    // The padding matters here: 7 milliseconds print as 007.
    writeTwoDigits(out, m_millisecond % 100);
}

} // namespace application_logger_impl
