#include "guide/calendar.h"

#include <cmath>
#include <cstdio>

#include "magnetic/world_magnetic_model.h"

namespace guide {

namespace {

CalendarDate fromDays(std::chrono::sys_days days)
{
    const std::chrono::year_month_day date{days};
    return {int(date.year()), unsigned(date.month()), unsigned(date.day())};
}

// Exactly `count` ASCII digits at `at`.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count)
{
    if (text.size() < at + count)
        return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

CalendarDate beijingDate(std::chrono::system_clock::time_point instant)
{
    return fromDays(std::chrono::floor<std::chrono::days>(instant + kBeijingOffset));
}

CalendarDate todayInBeijing() { return beijingDate(std::chrono::system_clock::now()); }

bool isRealDate(const CalendarDate& date)
{
    return std::chrono::year_month_day{std::chrono::year{date.year}, std::chrono::month{date.month},
                                       std::chrono::day{date.day}}
        .ok();
}

std::string dateText(const CalendarDate& date)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", date.year, date.month, date.day);
    return text;
}

std::optional<CalendarDate> parseDateText(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    if (!year || !month || !day)
        return std::nullopt;
    const CalendarDate date{*year, unsigned(*month), unsigned(*day)};
    if (!isRealDate(date))
        return std::nullopt;
    return date;
}

double decimalYear(const CalendarDate& date) { return magnetic::decimalYear(date.year, date.month, date.day); }

CalendarDate calendarDay(double decimalYear)
{
    using namespace std::chrono;
    const int wholeYear = static_cast<int>(std::floor(decimalYear));
    const sys_days first{year{wholeYear} / January / 1};
    const sys_days next{year{wholeYear + 1} / January / 1};
    const auto dayOfYear = std::llround((decimalYear - wholeYear) * static_cast<double>((next - first).count()));
    return fromDays(first + days{dayOfYear});
}

std::string dateText(double decimalYear) { return dateText(calendarDay(decimalYear)); }

}  // namespace guide
