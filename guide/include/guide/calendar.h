#pragma once
// The one calendar date of the program, and "today": every time is shown in 北京时间
// (UTC+8, all year), so today is the date in 北京时间 wherever the machine's clock or
// zone is set — the command line's defaults, the 图示 window and the page all take it
// from here. Also the date's text, its parser and the decimal year the magnetic model takes.

#include <chrono>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace guide {

struct CalendarDate {
    int year = 2000;
    unsigned month = 1;
    unsigned day = 1;
    auto operator<=>(const CalendarDate&) const = default;
};
// The name the guide's wording used for it.
using CalendarDay = CalendarDate;

// 北京时间 is UTC + 8 hours, all year.
inline constexpr std::chrono::hours kBeijingOffset{8};

// The date in 北京时间 at an instant; today = beijingDate(system_clock::now()).
CalendarDate beijingDate(std::chrono::system_clock::time_point instant);
CalendarDate todayInBeijing();

// Whether such a day exists (no 31 February).
bool isRealDate(const CalendarDate& date);

// "2026-07-02" (the year with at least four digits).
std::string dateText(const CalendarDate& date);
// "YYYY-MM-DD" (exactly four, two and two digits) naming a real day; nothing otherwise.
std::optional<CalendarDate> parseDateText(std::string_view text);

// The decimal year the magnetic model takes: year + (day of the year - 1) / days in
// that year.
double decimalYear(const CalendarDate& date);
// The date of a decimal year, the day rounded to the nearest (the inverse of decimalYear).
CalendarDate calendarDay(double decimalYear);
// dateText(calendarDay(decimalYear)).
std::string dateText(double decimalYear);

}  // namespace guide
