#pragma once
// diexiangtong-cli sun: for each satellite, the day's aiming time by a pole's shadow and
// the year's 日凌 days for the dish and band. Parses and prints; the sun library answers.

#include <CLI/CLI.hpp>

#include <iosfwd>
#include <string>
#include <vector>

#include "command_options.h"

namespace cli {

class SunCommand {
public:
    // Adds the subcommand `sun` and its options to `app`.
    explicit SunCommand(CLI::App& app);
    bool parsed() const { return command_->parsed(); }
    int run(std::ostream& out, std::ostream& err, const std::string& decimalSeparator,
            const guide::CalendarDate& today) const;

private:
    CLI::App* command_ = nullptr;
    std::string main_;
    std::vector<std::string> offsets_;
    StationOptions station_;
    std::string diameter_, band_, ghz_, year_, date_;
    CLI::Option* diameterOption_ = nullptr;
    CLI::Option* ghzOption_ = nullptr;
    CLI::Option* yearOption_ = nullptr;
    CLI::Option* dateOption_ = nullptr;
    bool json_ = false;
};

}  // namespace cli
