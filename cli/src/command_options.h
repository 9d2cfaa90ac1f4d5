#pragma once
// Options that more than one subcommand takes, declared once: the satellites, the
// station and a date.

#include <CLI/CLI.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "guide/calendar.h"
#include "window_session.h"

namespace cli {

extern const char* const kMainHelp;

// --main, and --offset as often as wanted.
void addSatelliteOptions(CLI::App& command, std::string& main, std::vector<std::string>& offsets);

// --place, or --lon and --lat (options.h checks and looks them up).
struct StationOptions {
    std::string place, longitude, latitude;
    CLI::Option* placeOption = nullptr;

    void add(CLI::App& command);
};

// The years a date or year option may name.
inline constexpr int kFirstYear = 1900;
inline constexpr int kLastYear = 2100;

// "YYYY-MM-DD" from 1900 to 2100, else a usage error naming `option`.
guide::CalendarDate parseDateOption(const std::string& given, std::string_view option);
// The date given with `option`, or `today` when it was not given: a today outside those
// years is refused as the same date given would be, naming the option to give instead.
guide::CalendarDate dateOrToday(const CLI::Option* option, const std::string& given, std::string_view name,
                                const guide::CalendarDate& today);
// `today`'s year for an option taking a year that was not given, refused as dateOrToday.
int thisYear(std::string_view name, const guide::CalendarDate& today);

}  // namespace cli
