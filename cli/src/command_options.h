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

// "YYYY-MM-DD" from 1900 to 2100, else a usage error naming `option`.
guide::CalendarDate parseDateOption(const std::string& given, std::string_view option);

}  // namespace cli
