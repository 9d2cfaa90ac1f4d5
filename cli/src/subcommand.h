#pragma once
// One subcommand of diexiangtong-cli: its options, added to the program's parser, and
// what it does once the arguments are parsed. Each lives in its own file.

#include <iosfwd>
#include <memory>
#include <string>

#include "guide/calendar.h"

namespace CLI {
class App;
}

namespace cli {

inline constexpr const char* kProgram = "diexiangtong-cli";

struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    const std::string& decimalSeparator;
    // Today in 北京时间, read once for the whole run.
    const guide::CalendarDate& today;
};

class Subcommand {
public:
    virtual ~Subcommand() = default;
    virtual bool parsed() const = 0;
    // The exit status; a CommandFailure ends the command with its own.
    virtual int run(const Streams& streams) = 0;
};

std::unique_ptr<Subcommand> addPointCommand(CLI::App& app);
std::unique_ptr<Subcommand> addTableCommand(CLI::App& app);
std::unique_ptr<Subcommand> addSatellitesCommand(CLI::App& app);
std::unique_ptr<Subcommand> addPlacesCommand(CLI::App& app);
std::unique_ptr<Subcommand> addMotorCommand(CLI::App& app);

}  // namespace cli
